/*
 * Prints the -l and -v member tables and fills the capture tables. Header prints the title lines.
 * Member prints one line per member, adds its name and size to UnzipNameTable and UnzipSizeTable,
 * and sums the count and sizes. Totals prints the totals line, stores the total in UnzipTotal and
 * raises the status. With quiet at 2 or more no lines are printed, but the tables are still
 * filled.
 */
#include "unzip/listing.h"

#include <cstdio>
#include <cstring>

#include "unzip/engine.h"
#include "unzip/messages.h"

namespace UNZIP {
namespace {

const char* MethodName(int method, char* scratch) {
  static const char* const names[] = {"Stored", "Shrunk", "Reduce1", "Reduce2", "Reduce3",
                                      "Reduce4", "Implode", "Token", "Deflate"};
  // Method 7 has a slot in the table but is printed as unknown, like any code outside 0 to 8. The
  // % 1000 keeps the number to three digits, so 1099 prints as "Unk:099".
  if (method >= 0 && method <= 8 && method != 7) return names[method];
  std::snprintf(scratch, 16, "Unk:%03d", method % 1000);
  return scratch;
}

// Control characters appear as "^" and the character plus 64.
void Printable(const char* name, char* out, size_t size) {
  size_t k = 0;
  // The k + 3 < size test leaves room for a two-byte caret pair and the terminator, so a long name
  // is cut rather than overrunning out. Ctrl-A (1) appears as "^A".
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p && k + 3 < size; ++p) {
    if (*p < 32) {
      out[k++] = '^';
      out[k++] = static_cast<char>(*p + 64);
    } else {
      out[k++] = static_cast<char>(*p);
    }
  }
  out[k] = '\0';
}

}  // namespace

int SavingPercent(uint64_t uncompressed, uint64_t compressed) {
  if (uncompressed == 0) return 0;
  int64_t saved = static_cast<int64_t>(uncompressed) - static_cast<int64_t>(compressed);
  // Rounds half away from zero. For 1000 bytes packed to 333, saved is 667, tenths is 667, and
  // (667 + 5) / 10 gives 67. For 100 bytes grown to 150, tenths is -500 and (-505) / 10 gives -50.
  int64_t tenths = saved * 1000 / static_cast<int64_t>(uncompressed);
  return static_cast<int>((tenths + (tenths < 0 ? -5 : 5)) / 10);
}

void LISTING::Header() {
  if (run_.options.quiet >= 2) return;
  if (run_.options.list_verbose) {
    Say(kStdout, "Archive:  %s\n", run_.archive_name);
    Say(kStdout, " Length   Method    Size  Cmpr    Date    Time   CRC-32   Name\n"
                 "--------  ------  ------- ---- ---------- ----- --------  ----\n");
  } else {
    Say(kStdout, "Archive:  %s\n  Length      Date    Time    Name\n---------  ---------- -----   ----\n",
        run_.archive_name);
  }
}

void LISTING::Member(const ENTRY& e) {
  char shown[2 * kMaxName + 1];
  Printable(e.name, shown, sizeof shown);
  // The DOS date holds the year since 1980 in bits 9 to 15, the month in bits 5 to 8 and the day
  // in bits 0 to 4. The time holds the hour in bits 11 to 15 and the minute in bits 5 to 10.
  // Seconds are not shown.
  int year = 1980 + (e.date >> 9), month = (e.date >> 5) & 15, day = e.date & 31;
  int hour = e.time >> 11, minute = (e.time >> 5) & 63;
  const bool lines = run_.options.quiet < 2;  // -qq: the tables only
  if (lines && run_.options.list_verbose) {
    char scratch[16];
    Say(kStdout, "%8lu  %-7s%8lu %3d%%  %04d-%02d-%02d %02d:%02d %08lx  %s%s\n",
        static_cast<unsigned long>(e.uncompressed_size), MethodName(e.method, scratch),
        static_cast<unsigned long>(e.compressed_size), SavingPercent(e.uncompressed_size, e.compressed_size),
        year, month, day, hour, minute, static_cast<unsigned long>(e.crc), e.lower_case ? "^" : "", shown);
  } else if (lines) {
    Say(kStdout, "%9lu  %04d-%02d-%02d %02d:%02d   %s%s\n", static_cast<unsigned long>(e.uncompressed_size),
        year, month, day, hour, minute, e.lower_case ? "^" : "", shown);
  }
  if (e.name_length > kUnzipNameMax) {
    Say(kStderr, "warning:  name too long for the member table, cut:  %s\n", shown);
    names_cut_ = true;
  }
  // The error is printed only once, naming how many members were added before it. The member is
  // still counted and summed, and Totals raises status 4.
  if (!UnzipNameTable.Add(e.name, std::strlen(e.name)) || !UnzipSizeTable.Add(e.uncompressed_size)) {
    if (!table_full_) Say(kStderr, "error:  no memory for the member table after %u members\n", count_);
    table_full_ = true;
  }
  ++count_;
  uncompressed_ += e.uncompressed_size;
  compressed_ += e.compressed_size;
}

void LISTING::Totals() {
  // Only the low 32 bits of the uncompressed total are kept.
  UnzipTotal = static_cast<uint32_t>(uncompressed_);
  if (run_.options.quiet < 2) {
    if (run_.options.list_verbose) {
      Say(kStdout, "--------          -------  ---                            -------\n"
                   "%8lu         %8lu %3d%%                            %u file%s\n",
          static_cast<unsigned long>(uncompressed_), static_cast<unsigned long>(compressed_),
          SavingPercent(uncompressed_, compressed_), count_, count_ == 1 ? "" : "s");
    } else {
      Say(kStdout, "---------                     -------\n%9lu                     %u file%s\n",
          static_cast<unsigned long>(uncompressed_), count_, count_ == 1 ? "" : "s");
    }
  }
  // Raise keeps the highest status, so the order of these two calls does not matter.
  if (table_full_) run_.Raise(4);
  if (names_cut_) run_.Raise(1);
}

}  // namespace UNZIP
