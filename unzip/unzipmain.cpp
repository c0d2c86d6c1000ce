// UnzipMain: one run of the engine from its command line to its status.
//
//   1. the command line (words copied, "\" made "/"; options; -d prepared)
//   2. the buffers (input 64 KiB + 4 bytes, the 32 KiB window)
//   3. the archive under its name or with ".zip" appended, and its end record
//   4. disk checks and extra bytes
//   5. the central directory walk: listing, or extraction of what matches
//   6. patterns that matched nothing; the end record after the directory
#include <cstring>

#include "osys/file.h"
#include "osys/filetime.h"
#include "unzip/central.h"
#include "unzip/endrecord.h"
#include "unzip/engine.h"
#include "unzip/extract.h"
#include "unzip/listing.h"
#include "unzip/mapname.h"
#include "unzip/match.h"
#include "unzip/memory.h"
#include "unzip/messages.h"
#include "unzip/options.h"
#include "unzip/session.h"
#include "unzip/run.h"
#include "unzip/signals.h"
#include "unzip/slide.h"

namespace UNZIP {
namespace {

// --- selection --------------------------------------------------------------

bool AnyMatches(char** patterns, int count, const ENTRY& e, bool* matched) {
  // Every pattern is tried without stopping at the first hit, so each pattern that matches this
  // entry gets its flag set.
  bool any = false;
  for (int k = 0; k < count; ++k) {
    if (MatchPattern(patterns[k], e.name, e.lower_case)) {
      any = true;
      if (matched) matched[k] = true;
    }
  }
  return any;
}

bool Selected(const OPTIONS& o, const ENTRY& e, bool* matched) {
  // Exclusions pass no flags. An entry matching both "*.txt" and an exclude still marks "*.txt" as
  // matched but is not selected.
  if (o.pattern_count > 0 && !AnyMatches(o.patterns, o.pattern_count, e, matched)) return false;
  return o.exclude_count == 0 || !AnyMatches(o.excludes, o.exclude_count, e, nullptr);
}

// --- the walk ---------------------------------------------------------------

void Walk(RUN& run, int64_t central_start, bool* matched) {
  // The walk seeks before each entry, so whatever the listing or extraction does to the archive
  // position, the next entry is read from where the previous one ended.
  ARCHIVE& a = *run.archive;
  const OPTIONS& o = run.options;
  LISTING listing(run);
  if (o.Listing()) listing.Header();
  int64_t position = central_start;
  ENTRY entry;
  ENTRY* e = &entry;
  bool complete = true;
  // k is 1-based and appears in messages as "file #k".
  for (unsigned k = 1; k <= run.end.entries; ++k) {
    if (!a.Seek(position)) {
      Say(kStderr, "error:  bad zipfile offset (%s):  %ld\n", "lseek", static_cast<long>(position));
      run.Raise(3);
      complete = false;
      break;
    }
    CentralResult r = ReadCentralEntry(run, k, e);
    if (r != kCentralOk) {
      if (r == kCentralTruncated) Say(kStderr, "error:  zipfile ends inside the central directory (file #%u)\n", k);
      run.Raise(r == kCentralTruncated ? 51 : 3);
      complete = false;
      break;
    }
    // Recorded before the filters, so skipped entries still advance the position.
    position = a.Tell();
    if (e->volume_label && !o.volume_labels) continue;
    if (!Selected(o, *e, matched)) continue;
    if (o.Listing()) {
      listing.Member(*e);
      // When a member table is attached, each listed member is also stored in it. Failing to store
      // one ends the walk with status 4.
      if (run.keep != nullptr && !run.keep->Keep(*e)) {
        Say(kStderr, "error:  can't allocate unzip buffers\n");
        run.Raise(4);
        complete = false;
        break;
      }
    } else {
      ExtractEntry(run, *e, k);
      // A write the user did not go on from (disk full) ends the run; a file
      // that cannot be created ends only its member.
      if (run.write_abandoned) break;
    }
  }
  if (o.Listing()) listing.Totals();
  // After a complete walk, position is just past the last entry, where the end record's "PK\5\6"
  // signature should start. A mismatch is only a note and raises the status to 1.
  if (complete && !run.write_abandoned) {
    uint8_t sig[4];
    if (!a.Seek(position) || !a.ReadExact(sig, 4) || !(sig[0] == 'P' && sig[1] == 'K' && sig[2] == 5 && sig[3] == 6)) {
      Say(kStderr, "note:  didn't find end-of-central-dir signature at end of central dir.\n");
      run.Raise(1);
    }
  }
}

void ShowComment(RUN& run) {
  if (run.end.comment_length == 0) return;
  char comment[65536];
  // The comment is read from just past the fixed part of the end record.
  if (run.archive->ReadAt(run.end.position + kEndRecordSize, reinterpret_cast<uint8_t*>(comment), run.end.comment_length)) {
    SayBytes(comment, run.end.comment_length);
    Say(kStdout, "\n");
  }
}

}  // namespace

int RunOnArchive(RUN& run) {
  char with_zip[kArchiveNameLimit + 8];
  // Any status other than 0 from looking up the archive ends the run with that status.
  int found = FindArchive(run, with_zip);
  if (found != 0) return found;
  if (run.options.show_comment) ShowComment(run);
  int64_t central_start;
  if (!CheckEndRecord(run, &central_start)) return run.status;
  if (!run.archive->Seek(central_start)) {
    Say(kStderr, "error [%s]:  start of central directory not found; zipfile corrupt.\n", run.archive_name);
    run.Raise(3);
    return run.status;
  }
  const OPTIONS& o = run.options;
  // The FAT check is done only when files will be written to disk, with "." when no directory is
  // given.
  if (!o.Listing() && !o.test && !o.to_screen) run.fat_destination = OSYS::IsFatVolume(o.directory ? o.directory : ".");

  // One flag per pattern. With no patterns it stays null, and Walk and Selected then record
  // nothing.
  bool* matched = nullptr;
  if (run.options.pattern_count > 0) {
    size_t n = static_cast<size_t>(run.options.pattern_count);
    matched = static_cast<bool*>(Allocate(n * sizeof(bool)));
    if (matched == nullptr) {
      Say(kStderr, "error:  can't allocate unzip buffers\n");
      return 4;
    }
    for (size_t k = 0; k < n; ++k) matched[k] = false;
  }
  Walk(run, central_start, matched);
  // Each pattern that selected no entry gives a caution and raises the status to 1.
  for (int k = 0; matched && k < run.options.pattern_count; ++k) {
    if (!matched[k]) {
      Say(kStderr, "caution: filename not matched:  %s\n", run.options.patterns[k]);
      run.Raise(1);
    }
  }
  Release(matched);
  if (run.skipped > 0) run.Raise(1);
  return run.status;
}

}  // namespace UNZIP

int UnzipMain(int argc, char** argv) {
  using namespace UNZIP;
  SIGNALGUARD signals;
  // A missing command line gives status 10 before anything is allocated.
  if (argc < 1 || argv == nullptr) return 10;
  char** words = CopyWords(argc, argv);
  if (words == nullptr) {
    Say(kStderr, "error:  can't allocate unzip buffers\n");
    return 4;
  }
  RUN run;
  int status = ParseOptions(argc, words, &run.options);
  // The directory is prepared only when extraction actually writes files.
  if (status == 0 && run.options.directory != nullptr && !run.options.test && !run.options.to_screen &&
      !run.options.Listing() && !PrepareExtractionDirectory(run.options.directory)) {
    Say(kStderr, "checkdir:  can't create extraction directory: %s\n", run.options.directory);
    status = 3;
  }
  if (status == 0) {
    auto* input = static_cast<uint8_t*>(Allocate(MEMBERINPUT::kReadSize + 4));
    auto* window = static_cast<uint8_t*>(Allocate(SLIDE::kSize));
    if (input == nullptr || window == nullptr) {
      Say(kStderr, "error:  can't allocate unzip buffers\n");
      status = 4;
    } else {
      ARCHIVE archive(input);
      // These locals and the buffers live only inside this block, so run's pointers into them are
      // valid only during RunOnArchive. run.archive is set back to null afterwards.
      char known_directory[kMaxPath + 2] = "";
      run.known_directory = known_directory;
      run.archive = &archive;
      run.window = window;
      status = RunOnArchive(run);
      run.archive = nullptr;
    }
    Release(window);
    Release(input);
  }
  ReleaseWords(words);
  return status;
}
