/*
 * Puts the new content of an archive member that a running program holds beside its target under
 * the staged name, by way of a temporary folder inside the install folder, and registers the swap
 * for the next start. The temporary folder is removed on every path.
 */
#include "setup/holders/staging.h"

#include "foundation/log.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "osys/platform.h"
#include "osys/tree.h"
#include "setup/holders/holders.h"
#include "setup/journal/journal.h"
#include "unzip/unzipper.h"

namespace SETUP {

namespace {

// The member's file under folder, with the platform's separator.
STRING FileOf(const STRING& folder, const char* member) {
  STRING path = OSYS::JoinPath(folder.Buffer, member);
  const char separator = OSYS::Platform::PathSeparator();
  // Member names may use either slash, so both become the platform's separator.
  for (int i = 0; i < path.StrLen; ++i)
    if (path.Buffer[i] == '/' || path.Buffer[i] == '\\') path.Buffer[i] = separator;
  return path;
}

}  // namespace

STRING StagingFolderOf(const STRING& folder) { return OSYS::JoinPath(folder.Buffer, "~setup-staging"); }

bool StageHeldMember(UNZIPPER& unzipper, const char* member, const STRING& folder, JOURNAL* journal) {
  STRING target = FileOf(folder, member);
  if (!IsHeldByAProgram(target)) return false;
  STRING staging = StagingFolderOf(folder);
  STRING staged = StagedNameOf(target);
  // The staged file is journaled before the move creates it, so a rollback can delete it.
  bool done = unzipper.Extract(member, staging.Buffer) != 0 &&
              (journal == nullptr || journal->BeforeFile(staged.Buffer)) &&
              OSYS::File::MoveReplacing(FileOf(staging, member).Buffer, staged.Buffer);
  // This runs whether or not the extraction or move succeeded.
  OSYS::DeleteTree(staging.Buffer, "*", true);
  if (done) done = ReplaceAtNextStart(staged, target, journal);
  if (!done) {
    LogPrintf("SETUP::StageHeldMember %s could not be staged: error %u\n", target.Buffer, OSYS::GetLastError());
    if (OSYS::File::Exists(staged.Buffer)) OSYS::File::RemoveFile(staged.Buffer);
  }
  return done;
}

}  // namespace SETUP
