#include "setup/install/copyworker.h"

#include <commctrl.h>

#include <atomic>

#include "foundation/exitcodes.h"
#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/boxes.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "resources/langstrings.h"
#include "setup/holders/holders.h"
#include "setup/holders/restartpending.h"
#include "setup/holders/staging.h"
#include "setup/hooks.h"
#include "setup/install/copyprogress.h"
#include "setup/install/copysteps.h"
#include "setup/install/install_ids.h"
#include "setup/install/installedfiles.h"
#include "setup/install/installfolder.h"
#include "setup/install/installstate.h"
#include "setup/journal/filesahead.h"
#include "setup/journal/installjournal.h"
#include "setup/setupcfg.h"
#include "setup/setupdialog.h"
#include "setup/uninstallrecord.h"
#include "setup/uninstallrecord_open.h"
#include "unzip/archiveplace.h"
#include "unzip/extract.h"
#include "unzip/unzipper.h"

namespace SETUP {

namespace {

// Set by the copy page's Cancel; the worker stops before its next member.
std::atomic<bool> StopRequested{false};

void SetProgress(HWND progress, int position) {
  if (position < 0 || progress == nullptr) return;
  SendMessageA(progress, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

// Asks question 2988 about member; true to try again.
bool AsksToRetry(const char* member) {
  STRING question = SETUPCFG::WithProgramAndFile(LanguageString(LANGSTR::ExtractRetryQuestion), member);
  return OSYS::YesNoBox(nullptr, LanguageString(LANGSTR::SetupCaption).Buffer, question.Buffer);
}

// Why the copy stopped, told to the user: string `id` about `subject`.
void TellFailure(int id, const char* subject) {
  STRING text = SETUPCFG::WithProgramAndFile(LanguageString(id), subject);
  LogPrintf("SETUP::CopyWorker stopped: %s\n", text.Buffer);
  OSYS::ErrorBox(nullptr, LanguageString(LANGSTR::SetupCaption).Buffer, text.Buffer);
}

// Extracts every member of archive into InstallDir; false, after telling the
// user why, when the archive cannot be listed or a member could not be
// written and the user gave up on it. Only the first archive moves the
// progress bar.
bool ExtractArchive(const char* archive, bool showsProgress, HWND progress, INSTALLEDFILES& files) {
  UNZIPPER unzipper(archive, SETUPCFG::CfgValue("AskOverwrite").Buffer, SETUPCFG::CfgValue("ProtectedFiles").Buffer);
  if (!unzipper.Listed()) {
    LogPrintf("SETUP::CopyWorker %s: listing status %d\n", archive, unzipper.ListingStatus());
    TellFailure(LANGSTR::ArchiveUnreadable, archive);
    return false;
  }
  std::uint32_t total = UnzipTotal;
  ASSERTION(total > 0, archive);
  char name[kUnzipNameSize];
  std::uint64_t done = unzipper.First(name);
  int shown = -1;
  while (name[0] != 0) {
    if (StopRequested) {
      LogPrintf("SETUP::CopyWorker cancelled before %s\n", name);
      CopyOutcome = ExitCancelled;
      return false;
    }
    // A file a running program holds, when the user chose to leave it
    // running, keeps its place until the next start: the program is not
    // changed under it.
    bool staged = LeaveLockedToRestart && StageHeldMember(unzipper, name, InstallDir, InstallJournal());
    while (!staged && unzipper.Extract(name, InstallDir.Buffer) == 0) {
      LogPrintf("SETUP::CopyWorker %s: %s failed\n", archive, name);
      if (!AsksToRetry(name)) {
        TellFailure(LANGSTR::MemberNotInstalled, name);
        return false;
      }
    }
    if (showsProgress && total > 0) {
      int position = CopyProgressPosition(done, total);
      // The bar is another thread's: it is sent only a position that changes.
      if (position != shown) SetProgress(progress, position);
      shown = position;
      LogPrintf("SETUP::CopyWorker progress %d %s\n", position, name);
    }
    files.AddMember(name);
    done += unzipper.Next(name);
  }
  LogPrintf("SETUP::CopyWorker %s: %u members\n", archive, static_cast<unsigned>(unzipper.Count()));
  return true;
}

// The old file is moved aside into the journal's backups just before the
// engine writes its new one.
bool MovesAsideFirst(const char* path) {
  JOURNAL* journal = InstallJournal();
  ReachFileAhead(path);
  return journal == nullptr || journal->BeforeWrite(path);
}

struct ROLLBACKVIEW {
  HWND Progress;
  int Shown;
};

void ShowRollBack(int done, int total, void* context) {
  auto* view = static_cast<ROLLBACKVIEW*>(context);
  int position = total > 0 ? static_cast<int>(CopyProgressPosition(static_cast<std::uint64_t>(done), static_cast<std::uint32_t>(total))) : 100;
  if (position != view->Shown) SetProgress(view->Progress, position);
  view->Shown = position;
}

// Everything the copy changed is undone, the page showing it.
int Stopped(int outcome, HWND progress, HWND page) {
  CopyOutcome = outcome;
  if (page != nullptr) SetDlgItemTextA(page, IDC_COPY_STATUS, LanguageString(LANGSTR::CopyStatusRollingBack).Buffer);
  SetProgress(progress, 0);
  ROLLBACKVIEW view{progress, 0};
  RollBackInstallJournal(ShowRollBack, &view);
  LogPrintf("SETUP::CopyWorker aborted (exit code %d), rolled back\n", outcome);
  return outcome;
}

}  // namespace

void RequestCopyStop() { StopRequested = true; }

void ClearCopyStop() { StopRequested = false; }

int CopyProduct(HWND frame, HWND progress, HWND page) {
  if (fpNewSetupHook != nullptr) fpNewSetupHook(6, 0, frame, progress, nullptr, StrAtoi(InstallMode.Buffer));
  SETUPCFG::CfgValue("AskOverwrite");
  SETUPCFG::CfgValue("ProtectedFiles");

  INSTALLEDFILES files;
  if (!UNZIP::ArchiveExists("setup.fil")) {
    TellFailure(LANGSTR::ArchiveMissing, "setup.fil");
    return Stopped(ExitFileFailed, progress, page);
  }
  // The names of custom.fil are checked before the first file of setup.fil
  // is written (setup.fil's own are checked as it is listed): a damaged
  // custom.fil must not leave the product half installed.
  const bool custom = UNZIP::ArchiveExists("custom.fil");
  if (custom && UnzipInstallStatus("custom.fil") != 0) {
    TellFailure(LANGSTR::ArchiveUnreadable, "custom.fil");
    return Stopped(ExitFileFailed, progress, page);
  }
  // Nothing is changed before the journal holds the plan: without one a
  // failure, a cancel or a crash could not be undone, so nothing is done.
  if (!BeginInstallJournal()) {
    TellFailure(LANGSTR::InstallJournalNotMade, "");
    return Stopped(ExitFileFailed, progress, page);
  }
  // An earlier run's files still waiting for the next start would land on
  // this run's: taken back first. A copy undone before this one (Back
  // after a cancel) left nothing to the next start either.
  FilesAtRestart = 0;
  STRING pending;
  if (!TakeBackPendingRestart(InstallDir, InstallJournal(), &pending)) {
    TellFailure(LANGSTR::MemberNotInstalled, pending.Buffer);
    return Stopped(ExitFileFailed, progress, page);
  }
  UnzipperBeforeWrite = MovesAsideFirst;
  MoveInstallFilesAsideAhead();
  MakeInstallFolder(InstallDir);
  MakeInstallFilesAhead();
  UNZIP::OpenedOutput = TakeFileAhead;
  bool extracted = ExtractArchive("setup.fil", true, progress, files) &&
                   (!custom || ExtractArchive("custom.fil", false, progress, files));
  UNZIP::OpenedOutput = nullptr;
  UnzipperBeforeWrite = nullptr;
  // A file made ahead that the engine never wrote would stay empty.
  const STRING unwritten = StopFilesAhead();
  if (extracted && unwritten.Buffer != nullptr) {
    TellFailure(LANGSTR::MemberNotInstalled, unwritten.Buffer);
    extracted = false;
  }
  if (!extracted) return Stopped(CopyOutcome == ExitCancelled ? ExitCancelled : ExitFileFailed, progress, page);
  CopyFilesToDest(files);
  SetProgress(progress, 100);
  if (!WriteUninstallRecord(files)) {
    TellFailure(LANGSTR::RecordNotWritten, (UNINSTALL_KEY_PREFIX || SetupCfg.Value("IniKey")).Buffer);
    return Stopped(ExitRecordFailed, progress, page);
  }
  CopyOutcome = ExitDone;

  if (fpSetupHook != nullptr) fpSetupHook(7, InstallDir.Buffer);
  if (fpNewSetupHook != nullptr) fpNewSetupHook(7, 0, frame, progress, nullptr, 0);
  LogPrintf("SETUP::CopyWorker done, UninstallFiles of %d characters\n", files.Text().StrLen);
  return ExitDone;
}

unsigned CopyWorker(void* parameter) {
  const COPYWORK& work = *static_cast<COPYWORK*>(parameter);
  SetDlgItemTextA(work.Page, IDC_COPY_STATUS, LanguageString(LANGSTR::CopyStatusCopying).Buffer);
  if (CopyProduct(work.Frame->Hwnd(), work.Progress, work.Page) != ExitDone) {
    work.Frame->EnableButton(IDC_SETUP_BACK, true);
    work.Frame->EnableButton(IDC_SETUP_CANCEL, true);
    return 0;
  }

  // Next comes last, so that whoever sees it enabled finds the page's
  // status and the other buttons in their final state.
  work.Frame->EnableButton(IDC_SETUP_CANCEL, true);
  bool movesOn = SETUPCFG::CfgNumber("NoCopyComplete") != 0;
  if (!movesOn) SetDlgItemTextA(work.Page, IDC_COPY_STATUS, LanguageString(LANGSTR::CopyStatusDone).Buffer);
  HWND next = work.Frame->Button(IDC_SETUP_NEXT);
  work.Frame->EnableButton(IDC_SETUP_NEXT, true);
  if (movesOn) {
    PostMessageA(work.Frame->Hwnd(), WM_COMMAND, MAKEWPARAM(IDC_SETUP_NEXT, BN_CLICKED), reinterpret_cast<LPARAM>(next));
  } else {
    SendMessageA(next, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    SendMessageA(work.Frame->Hwnd(), WM_SETUP_FOCUS, IDC_SETUP_NEXT, 0);
  }
  return 0;
}

}  // namespace SETUP
