/*
 * Holds the listing's captured names and sizes in growable tables, and empties them between runs.
 */
#include <new>

#include "unzip/engine.h"

UNZIPNAMETABLE UnzipNameTable;
UNZIPSIZETABLE UnzipSizeTable;
std::uint32_t UnzipTotal;

bool UNZIPNAMETABLE::Add(const char* name, std::size_t length) {
  const std::size_t count = starts_.size(), used = pool_.size();
  try {
    // Adding ab and then c gives a pool of a, b, zero, c, zero with starts 0 and 3.
    starts_.push_back(used);
    pool_.insert(pool_.end(), name, name + length);
    pool_.push_back('\0');
    return true;
  } catch (const std::bad_alloc&) {
    // Both vectors return to their sizes before the call, so every start still points at a
    // complete name.
    starts_.resize(count);
    pool_.resize(used);
    return false;
  }
}

void UNZIPNAMETABLE::Clear() {
  std::vector<char>().swap(pool_);
  std::vector<std::size_t>().swap(starts_);
}

bool UNZIPSIZETABLE::Add(std::uint32_t size) {
  try {
    sizes_.push_back(size);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

void UNZIPSIZETABLE::Clear() { std::vector<std::uint32_t>().swap(sizes_); }

void UnzipClearCapture() {
  UnzipNameTable.Clear();
  UnzipSizeTable.Clear();
  UnzipTotal = 0;
}
