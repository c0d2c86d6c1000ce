#include "setup/holders/holders.h"

#include "foundation/args.h"
#include "foundation/exitcodes.h"
#include "foundation/log.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/pathidentity.h"
#include "osys/paths.h"
#include "osys/registry.h"
#include "setup/journal/journal.h"

bool SETUP::LeaveLockedToRestart = false;
int SETUP::FilesAtRestart = 0;

namespace SETUP {

namespace {

constexpr unsigned ErrorLockViolation = 33;

bool SameText(const STRING& a, const STRING& b) {
  return a.Buffer != nullptr && b.Buffer != nullptr && StrICmp(a.Buffer, b.Buffer) == 0;
}

bool Listed(const std::vector<STRING>& list, const STRING& path) {
  for (const STRING& entry : list)
    if (SameText(entry, path)) return true;
  return false;
}

// The part of path after its last "\" or "/".
STRING NamePart(const STRING& path) {
  int cut = -1;
  for (int i = 0; i < path.StrLen; ++i)
    if (path.Buffer[i] == '\\' || path.Buffer[i] == '/') cut = i;
  return cut < 0 ? path : path.Mid(cut + 1, path.StrLen - cut - 1);
}

// The path as it reads inside folder ("plugins\spell.dll"), or the path.
STRING InsideName(const STRING& path, const STRING& folder) {
  int n = folder.StrLen;
  if (n > 0 && path.StrLen > n + 1 && StrICmp(path.Left(n).Buffer, folder.Buffer) == 0 &&
      (path.Buffer[n] == '\\' || path.Buffer[n] == '/'))
    return path.Mid(n + 1, path.StrLen - n - 1);
  return path;
}

// By its name, or by what both names lead to: a program started through
// another spelling of the folder still explains its own file.
bool IsImageOfAProgram(const HOLDERS& holders, const STRING& file) {
  STRING final;
  for (const OSYS::RUNNINGPROGRAM& program : holders.Programs) {
    if (SameText(program.Image, file)) return true;
    if (final.Buffer == nullptr) final = OSYS::FinalPath(file.Buffer);
    if (program.Image.StrLen > 0 && SameText(OSYS::FinalPath(program.Image.Buffer), final)) return true;
  }
  return false;
}

// The system's list as it is now, in the journal before it grows.
bool JournalsPendingRenames(JOURNAL* journal) {
  return journal == nullptr ||
         journal->BeforeValue(static_cast<int>(REGISTRY::LocalMachine), PendingRenamesKey, PendingRenamesValue);
}

}  // namespace

bool IsHeldByAProgram(const STRING& file) {
  if (OSYS::File::OpensForWriting(file.Buffer)) return false;
  // Denied for good (read-only, no right to it, a folder) or not there is
  // no program's doing.
  return OSYS::GetLastError() == OSYS::ErrorSharingViolation || OSYS::GetLastError() == ErrorLockViolation;
}

namespace {

// Which of the files a program holds. Each open is mostly the system's time
// (under Wine about 0.15 ms, so a second before an 8,000-file upgrade): a
// large product is checked in two halves at once.
std::vector<char> HeldAmong(const std::vector<STRING>& files) {
  std::vector<char> held(files.size(), 0);
  OSYS::ForEachInTwoHalves(files.size(), OSYS::CallsForTwoHalves,
                           [&](std::size_t i) { held[i] = IsHeldByAProgram(files[i]) ? 1 : 0; });
  return held;
}

}  // namespace

HOLDERS FindHolders(const STRING& folder, const std::vector<STRING>& files, const std::vector<std::uint32_t>& ignored,
                    const std::vector<STRING>& ignoredFiles) {
  HOLDERS holders;
  std::vector<STRING> asked;
  for (const STRING& file : files)
    if (!Listed(ignoredFiles, file)) asked.push_back(file);
  holders.Programs = OSYS::ProgramsHolding(folder.Buffer, asked, ignored);
  const std::vector<char> held = HeldAmong(asked);
  for (std::size_t i = 0; i < asked.size(); ++i) {
    if (!held[i]) continue;
    LogPrintf("SETUP::FindHolders %s cannot be written now\n", asked[i].Buffer);
    holders.LockedFiles.push_back(asked[i]);
  }
  return holders;
}

STRING ProgramLabel(const OSYS::RUNNINGPROGRAM& program) {
  STRING file = program.Image.StrLen > 0 ? NamePart(program.Image) : STRING();
  if (program.Name.StrLen == 0) return file.StrLen > 0 ? file : STRING("?");
  if (file.StrLen == 0 || SameText(file, program.Name)) return program.Name;
  return program.Name || " (" || file || ")";
}

STRING HoldersListText(const HOLDERS& holders, const STRING& folder) {
  STRING text("");
  for (const OSYS::RUNNINGPROGRAM& program : holders.Programs) text = text || ProgramLabel(program) || "\r\n";
  for (const STRING& file : holders.LockedFiles)
    if (!IsImageOfAProgram(holders, file)) text = text || InsideName(file, folder) || "\r\n";
  return text;
}

std::vector<OSYS::RUNNINGPROGRAM> CloseHolders(const HOLDERS& holders) {
  std::vector<OSYS::RUNNINGPROGRAM> staying = OSYS::AskProgramsToClose(holders.Programs, CloseWaitMs);
  for (const OSYS::RUNNINGPROGRAM& program : staying)
    LogPrintf("SETUP::CloseHolders %s did not close\n", ProgramLabel(program).Buffer);
  return staying;
}

bool ClosesApplicationsUnattended() { return !TestArg("NOCLOSEAPPLICATIONS"); }

void SettleHoldersUnattended(const STRING& folder, const std::vector<STRING>& files,
                             const std::vector<std::uint32_t>& ignored, const std::vector<STRING>& ignoredFiles) {
  HOLDERS holders = FindHolders(folder, files, ignored, ignoredFiles);
  if (!holders.Any()) return;
  for (const OSYS::RUNNINGPROGRAM& program : holders.Programs)
    LogPrintf("SETUP::SettleHolders %s is running\n", ProgramLabel(program).Buffer);
  if (ClosesApplicationsUnattended() && !holders.Programs.empty()) {
    std::vector<OSYS::RUNNINGPROGRAM> staying = CloseHolders(holders);
    if (staying.empty()) holders = FindHolders(folder, files, ignored, ignoredFiles);
  }
  // What still holds a file is left to the next start, never ended unasked.
  LeaveLockedToRestart = holders.Any();
  LogPrintf("SETUP::SettleHolders %s\n", LeaveLockedToRestart ? "locked files wait for the next start" : "all closed");
}

STRING StagedNameOf(const STRING& target) { return target || ".setup-new"; }

bool ReplaceAtNextStart(const STRING& staged, const STRING& target, JOURNAL* journal) {
  if (!JournalsPendingRenames(journal) || !OSYS::File::ReplaceAtRestart(staged.Buffer, target.Buffer)) {
    LogPrintf("SETUP::ReplaceAtNextStart %s: error %u\n", target.Buffer, OSYS::GetLastError());
    return false;
  }
  ++FilesAtRestart;
  LogPrintf("SETUP::ReplaceAtNextStart %s from %s\n", target.Buffer, staged.Buffer);
  return true;
}

bool RemoveAtNextStart(const STRING& target, JOURNAL* journal) {
  if (!JournalsPendingRenames(journal) || !OSYS::File::DeleteAtRestart(target.Buffer)) {
    LogPrintf("SETUP::RemoveAtNextStart %s: error %u\n", target.Buffer, OSYS::GetLastError());
    return false;
  }
  ++FilesAtRestart;
  LogPrintf("SETUP::RemoveAtNextStart %s\n", target.Buffer);
  return true;
}

int WithRestart(int code) { return code == ExitDone && FilesAtRestart > 0 ? ExitRestartNeeded : code; }

bool HoldProductMutex(const STRING& productKey) {
  // One name per product, the same for its install and its removal; a "\"
  // would make a namespace of the key.
  STRING name = STRING("Global\\KorvexSetup.") || (productKey.Buffer != nullptr ? productKey : STRING(""));
  for (int i = 7; i < name.StrLen; ++i)
    if (name.Buffer[i] == '\\') name.Buffer[i] = '_';
  return OSYS::HoldSystemMutex(name.Buffer);
}

}  // namespace SETUP
