/*
 * Builds a ZIP archive in memory. Add codes each member at once and keeps its plan, coded bytes,
 * method, flags and CRC in entries_. Finish then writes the local headers with their data, the
 * central directory and the end record, in that order. Unwritable checks beforehand that counts,
 * sizes and offsets fit the 16- and 32-bit fields, because Finish casts them down without
 * checking. The optional fields of MEMBERPLAN and ARCHIVEOPTIONS replace computed header values,
 * which is how damaged archives are made.
 */
#include "tools/zippack/zipwriter.h"

#include <zlib.h>

#include "tools/zippack/encoders.h"

namespace ZIPPACK {
namespace {

// Little-endian, low byte first; any bits above 16 are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xffff);
  Put16(out, v >> 16);
}
void PutBytes(std::vector<uint8_t>& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }

// zlib's crc32 takes uInt lengths, so large buffers are fed in pieces of at most 1 GiB. The
// running CRC starts at 0, as zlib expects.
uint32_t CrcOf(const std::vector<uint8_t>& data) {
  uint32_t crc = 0;
  size_t at = 0;
  while (at < data.size()) {
    uInt piece = data.size() - at > 0x40000000u ? 0x40000000u : static_cast<uInt>(data.size() - at);
    crc = static_cast<uint32_t>(crc32(crc, data.data() + at, piece));
    at += piece;
  }
  return crc;
}

}  // namespace

std::vector<uint8_t> ZIPWRITER::Encode(const MEMBERPLAN& m, uint16_t* method, uint16_t* flags) {
  const uint8_t* d = m.data.data();
  size_t n = m.data.size();
  *flags = 0;
  // These are ZIP method numbers: 0 stored, 1 shrunk, 2-5 reduced with factor 1-4, 6 imploded, 8
  // deflated.
  switch (m.method) {
    case METHOD::kStored: *method = 0; return m.data;
    case METHOD::kShrink: *method = 1; return Shrink(d, n);
    case METHOD::kReduce1: *method = 2; return Reduce(d, n, 1);
    case METHOD::kReduce2: *method = 3; return Reduce(d, n, 2);
    case METHOD::kReduce3: *method = 4; return Reduce(d, n, 3);
    case METHOD::kReduce4: *method = 5; return Reduce(d, n, 4);
    case METHOD::kImplode:
      *method = 6;
      *flags = static_cast<uint16_t>(m.implode_flags & 6);
      return Implode(d, n, m.implode_flags);
    case METHOD::kDeflate: *method = 8; return Deflate(d, n, m.deflate_level);
    case METHOD::kAuto: break;
  }
  // kAuto keeps deflate only when the result is strictly smaller. With n = 0 nothing is smaller,
  // so empty data is stored.
  std::vector<uint8_t> deflated = Deflate(d, n, m.deflate_level);
  if (deflated.size() < n) {
    *method = 8;
    return deflated;
  }
  *method = 0;
  return m.data;
}

void ZIPWRITER::Add(MEMBERPLAN member) {
  ENTRY e;
  bool directory = !member.name.empty() && member.name.back() == '/';
  // Directories carry no data and are stored. A plain archive attribute becomes the directory bit.
  if (directory) {
    member.data.clear();
    member.method = METHOD::kStored;
    if (member.external_attributes == 0x20) member.external_attributes = 0x10;
  }
  // The CRC is taken over the uncompressed data unless the plan supplies one. CrcOf runs either
  // way, because value_or's argument is evaluated first.
  e.crc = member.crc.value_or(CrcOf(member.data));
  e.coded = Encode(member, &e.method, &e.flags);
  // Truncation happens after coding, so the CRC and uncompressed size still describe the full
  // data. The default SIZE_MAX cuts nothing.
  if (member.truncate_data < e.coded.size()) e.coded.resize(member.truncate_data);
  // OR-ed in after coding, so bit 0 (encrypted) marks the member while the data stays as coded.
  e.flags = static_cast<uint16_t>(e.flags | member.extra_flags);
  e.plan = std::move(member);
  entries_.push_back(std::move(e));
}

// The fields local and central headers share, from "version needed" to the
// name's length.
void ZIPWRITER::PutSharedFields(std::vector<uint8_t>& out, const ENTRY& e, const std::string& name) {
  const MEMBERPLAN& m = e.plan;
  bool directory = !m.name.empty() && m.name.back() == '/';
  // Version needed is 20 (2.0) for deflate and directories and 10 otherwise, unless the plan
  // overrides it.
  Put16(out, m.version_needed.value_or(e.method == 8 || directory ? 20 : 10));
  Put16(out, e.flags);
  // method_field changes only the number in the header; the data stays coded by e.method.
  Put16(out, m.method_field.value_or(e.method));
  Put16(out, m.dos_time);
  Put16(out, m.dos_date);
  Put32(out, e.crc);
  // The default is the coded size after any truncation.
  Put32(out, m.compressed_size.value_or(static_cast<uint32_t>(e.coded.size())));
  Put32(out, m.uncompressed_size.value_or(static_cast<uint32_t>(m.data.size())));
  // Length of the name being written, so local and central names may differ when local_name is
  // set.
  Put16(out, static_cast<uint32_t>(name.size()));
}

std::vector<uint8_t> ZIPWRITER::Finish(const ARCHIVEOPTIONS& o, ARCHIVELAYOUT* layout) {
  std::vector<uint8_t> out = o.stub;
  // Header offsets count from the end of the stub. With a 100-byte stub the first member is
  // recorded at 0, while layout.local_offsets holds 100.
  const uint64_t base = o.stub.size();
  std::vector<uint32_t> offsets;
  ARCHIVELAYOUT l;
  for (size_t k = 0; k < entries_.size(); ++k) {
    const ENTRY& e = entries_[k];
    const MEMBERPLAN& m = e.plan;
    const std::string& local_name = m.local_name ? *m.local_name : m.name;
    offsets.push_back(static_cast<uint32_t>(out.size() - base));
    l.local_offsets.push_back(out.size());
    Put32(out, (k == 0 && o.break_local_signature) ? 0x04034b51u : 0x04034b50u);
    PutSharedFields(out, e, local_name);
    Put16(out, 0);
    PutBytes(out, local_name);
    out.insert(out.end(), e.coded.begin(), e.coded.end());
  }
  const uint64_t central = out.size();
  l.central_offset = central;
  for (size_t k = 0; k < entries_.size(); ++k) {
    const ENTRY& e = entries_[k];
    const MEMBERPLAN& m = e.plan;
    Put32(out, o.break_central_signature ? 0x02014b51u : 0x02014b50u);
    // Version made by: host in the high byte and 20 (2.0) in the low byte. Host 11 gives 0x0B14.
    Put16(out, static_cast<uint32_t>(m.host) << 8 | 20);
    PutSharedFields(out, e, m.name);
    Put16(out, 0);  // extra field
    Put16(out, 0);  // comment
    Put16(out, 0);  // disk number start
    Put16(out, 0);  // internal attributes
    Put32(out, m.external_attributes);
    // Offsets recorded in the first loop, so each central header points at its local header.
    Put32(out, offsets[k]);
    PutBytes(out, m.name);
  }
  // The gap counts in the directory's size, so the offsets stay right.
  if (o.leave_out_end_after_central) PutBytes(out, "GAP!");
  // Measured from the start of the central directory, including the GAP bytes if any.
  const uint64_t central_size = out.size() - central;
  l.end_offset = out.size();
  Put32(out, 0x06054b50u);
  Put16(out, o.this_disk);
  Put16(out, o.central_disk);
  // Entries on this disk and in total; a single-disk archive writes the same count twice.
  Put16(out, static_cast<uint32_t>(entries_.size()));
  Put16(out, static_cast<uint32_t>(entries_.size()));
  Put32(out, static_cast<uint32_t>(central_size));
  Put32(out, o.zero_central_offset ? 0 : static_cast<uint32_t>(central - base));
  Put16(out, static_cast<uint32_t>(o.comment.size()));
  PutBytes(out, o.comment);
  if (layout) *layout = l;
  return out;
}

std::string ZIPWRITER::Unwritable(const ARCHIVEOPTIONS& o) const {
  constexpr uint64_t kMax32 = 0xFFFFFFFFu;
  if (entries_.size() > 0xFFFF) {
    return std::to_string(entries_.size()) + " entries, more than the 65535 an archive without ZIP64 holds";
  }
  // Replays Finish's layout: 30 fixed bytes per local header plus name and data, and 46 per
  // central header plus name.
  uint64_t position = 0;  // offsets count from the archive's start, without the stub
  uint64_t central_size = 0;
  for (const ENTRY& e : entries_) {
    const MEMBERPLAN& m = e.plan;
    const std::string& local_name = m.local_name ? *m.local_name : m.name;
    if (m.name.size() > 0xFFFF || local_name.size() > 0xFFFF) return m.name.substr(0, 64) + "...: name longer than 65535 bytes";
    if (m.data.size() > kMax32 || e.coded.size() > kMax32) return m.name + ": member larger than 4 GiB";
    // Checked before adding the member, so a member may start exactly at 4 GiB and still be
    // addressed.
    if (position > kMax32) return m.name + ": starts beyond 4 GiB";
    position += 30 + local_name.size() + e.coded.size();
    central_size += 46 + m.name.size();
  }
  // After the loop, position is where the central directory starts.
  if (position > kMax32 || central_size > kMax32) return "the central directory lies beyond 4 GiB";
  if (o.comment.size() > 0xFFFF) return "comment longer than 65535 bytes";
  return "";
}

bool ParseMethod(const std::string& t, METHOD* method, unsigned* flags) {
  *flags = 0;
  // Unknown names return false and leave *method unchanged; *flags is already reset to 0.
  if (t == "auto") *method = METHOD::kAuto;
  else if (t == "store") *method = METHOD::kStored;
  else if (t == "deflate") *method = METHOD::kDeflate;
  else if (t == "shrink") *method = METHOD::kShrink;
  else if (t == "reduce1") *method = METHOD::kReduce1;
  else if (t == "reduce2") *method = METHOD::kReduce2;
  else if (t == "reduce3") *method = METHOD::kReduce3;
  else if (t == "reduce4") *method = METHOD::kReduce4;
  else if (t == "implode") *method = METHOD::kImplode;
  else if (t == "implode8k") { *method = METHOD::kImplode; *flags = 2; }
  else if (t == "implodelit") { *method = METHOD::kImplode; *flags = 4; }
  else if (t == "implode8klit") { *method = METHOD::kImplode; *flags = 6; }
  else return false;
  return true;
}

}  // namespace ZIPPACK
