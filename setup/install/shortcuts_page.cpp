// Step 5, the shortcuts page: where the program group goes and whether the
// main program gets a desktop icon; with Next the shortcuts are made
// (setup/install/shortcutfiles.h) and the names of those saved are added to the
// uninstall record as UninstallStartmenu, UninstallStartmenuFiles and
// UninstallDesktopFiles. Back or Cancel make nothing.
#include <windows.h>
#include <objbase.h>

#include "foundation/language.h"
#include "foundation/log.h"
#include "foundation/texttools.h"
#include "osys/file.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "resources/langstrings.h"
#include "setup/install/install_ids.h"
#include "setup/install/installpages.h"
#include "setup/install/installstate.h"
#include "setup/install/installwork.h"
#include "setup/install/shortcutfiles.h"
#include "setup/install/shortcutlist.h"
#include "setup/setupcfg.h"
#include "setup/journal/installjournal.h"
#include "setup/uninstallrecord_open.h"

namespace SETUP {

namespace {

// The program group's folder name: StartmenuName, or the product's name
// when it is missing or empty (the shortcuts would otherwise lie loose in
// Programs, mixed with every other program's).
STRING ProgramGroupName() {
  STRING name = SetupCfg.Value("StartmenuName");
  if (name.Buffer != nullptr && name.StrLen > 0) return name;
  return SETUPCFG::CfgValue("AppName");
}

STRING WithoutTrailingBackslash(STRING path) {
  if (path.StrLen > 0 && path.Buffer[path.StrLen - 1] == '\\') path.CutRight(1);
  return path;
}

// The names of the shortcuts saved in the program group and on the desktop,
// each followed by "|".
struct SAVEDNAMES {
  STRING Group{""};
  STRING Desktop{""};
};

void MakeShortcut(const STRING& entry, bool groupWanted, SAVEDNAMES& saved) {
  SETUPCFG::SHORTCUTENTRY s = SETUPCFG::ParseShortcut(entry);
  STRING folder = ProgramGroupDir;
  if (s.IsInternet) {
    STRING file;
    file.Format("%s\\%s.URL", folder.Buffer, s.Name.Buffer);
    if (groupWanted && !JournalFile(file.Buffer)) return;
    if (MakeInternetShortcut(file.Buffer, s.Target.Buffer, groupWanted) == SHORTCUTRESULT::Saved)
      saved.Group.Append(s.Name || "|");
    return;
  }
  if (s.IsDesktop) folder = WithoutTrailingBackslash(OSYS::GetWin32SystemPath(OSYS::SYSTEMPATH_DESKTOP));
  STRING path = InstallDir || "\\" || s.Target;
  STRING icon = InstallDir || "\\" || s.IconFile;
  SHELLLINKFILE link{s.Name.Buffer, path.Buffer, s.Arguments.Buffer, InstallDir.Buffer,
                     s.HasIcon ? icon.Buffer : nullptr, s.IconIndex};
  STRING file;
  file.Format("%s\\%s.LNK", folder.Buffer, s.Name.Buffer);
  bool save = s.IsDesktop || groupWanted;
  if (save && !JournalFile(file.Buffer)) return;
  if (MakeShellLink(file.Buffer, link, save) == SHORTCUTRESULT::Saved)
    (s.IsDesktop ? saved.Desktop : saved.Group).Append(s.Name || "|");
}

void RecordShortcuts(const SAVEDNAMES& saved) {
  if (SetupCfg.Value("IniKey").Buffer == nullptr) return;
  STRING group = RecordedNames(saved.Group);
  STRING desktop = RecordedNames(saved.Desktop);
  const STRING path = UninstallRecordPath();
  for (const char* name : {"UninstallStartmenu", "UninstallStartmenuFiles", "UninstallDesktopFiles"})
    if (!JournalValue(REGISTRY::LocalMachine, path.Buffer, name)) return;
  UNINSTALLRECORDKEY record;
  // What this install did not make goes from the record, so that the
  // uninstaller never removes an earlier install's shortcuts by name.
  if (group.StrLen > 0) {
    record.Write("UninstallStartmenu", ProgramGroupDir.Buffer);
    record.Write("UninstallStartmenuFiles", group.Buffer);
  } else {
    record.DeleteValue("UninstallStartmenu");
    record.DeleteValue("UninstallStartmenuFiles");
  }
  if (desktop.StrLen > 0)
    record.Write("UninstallDesktopFiles", desktop.Buffer);
  else
    record.DeleteValue("UninstallDesktopFiles");
  record.Close();
}

// The all-users Programs folder, or null when the system has none.
STRING CommonProgramsFolder() {
  STRING allUsers = WithoutTrailingBackslash(OSYS::GetWin32SystemPath(OSYS::SYSTEMPATH_COMMON_PROGRAMS));
  if (allUsers.Buffer == nullptr || allUsers.StrLen == 0 || !OSYS::File::IsDirectory(allUsers.Buffer)) return STRING();
  return allUsers;
}

}  // namespace

bool OffersDesktopIcon() {
  SETUPCFG::CfgValue("DesktopIcon");
  return DesktopEntry(SetupCfg.Value("StartmenuOpts")).Buffer != nullptr && SETUPCFG::CfgNumber("DesktopIcon") != 0;
}

bool TicksDesktopIcon() { return OffersDesktopIcon() && SETUPCFG::CfgNumber("DesktopIcon") >= 2 && !(InstallMode == "1"); }

void MakeShortcuts(PROGRAMGROUP group, bool desktopWanted) {
  STRING opts = SetupCfg.Value("StartmenuOpts");
  STRING desktopEntry = DesktopEntry(opts);
  STRING own = WithoutTrailingBackslash(OSYS::GetWin32SystemPath(OSYS::SYSTEMPATH_PROGRAMS));
  STRING allUsers = CommonProgramsFolder();
  bool groupWanted = group != PROGRAMGROUP::None;
  bool ownFolder = group != PROGRAMGROUP::All || allUsers.Buffer == nullptr;
  CoInitialize(nullptr);
  ProgramGroupDir = OSYS::JoinPath((ownFolder ? own : allUsers).Buffer, ProgramGroupName().Buffer);
  SETUPCFG::CfgValue("StartmenuUninstall");

  STRING work("");
  if (groupWanted) {
    if (JournalFolder(ProgramGroupDir.Buffer)) OSYS::File::MakeDirectory(ProgramGroupDir.Buffer);
    if (opts.Buffer != nullptr) work = opts;
    if (SETUPCFG::CfgNumber("StartmenuUninstall") != 0)
      AppendEntry(work, UninstallEntry(LanguageString(LANGSTR::UninstallShortcutName),
                                       SETUPCFG::CfgValue("AppName").Buffer, SetupCfg.Value("IniKey").Buffer));
  }
  if (desktopWanted && desktopEntry.Buffer != nullptr) AppendEntry(work, desktopEntry);

  SAVEDNAMES saved;
  DYNARRAY entries = ListEntries(work);
  for (int i = 0; i < entries.Count(); ++i) MakeShortcut(*entries.ItemAt(i), groupWanted, saved);
  CoUninitialize();
  RecordShortcuts(saved);
  LogPrintf("SETUP::ShortcutsPage group %s: %s desktop: %s\n", ProgramGroupDir.Buffer, saved.Group.Buffer,
            saved.Desktop.Buffer);
}

int ShortcutsPage(SETUPDIALOG* frame, DATADIALOG* page) {
  HWND p = page->Hwnd();
  bool sameVersion = InstallMode == "1";
  int first = sameVersion ? IDC_SHORTCUTS_NONE : IDC_SHORTCUTS_MINE;
  CheckRadioButton(p, IDC_SHORTCUTS_MINE, IDC_SHORTCUTS_NONE, first);
  SetFocus(GetDlgItem(p, first));

  HWND desktopBox = GetDlgItem(p, IDC_SHORTCUTS_DESKTOP);
  ShowWindow(desktopBox, OffersDesktopIcon() ? SW_SHOW : SW_HIDE);
  CheckDlgButton(p, IDC_SHORTCUTS_DESKTOP, TicksDesktopIcon() ? BST_CHECKED : BST_UNCHECKED);
  if (CommonProgramsFolder().Buffer == nullptr) EnableWindow(GetDlgItem(p, IDC_SHORTCUTS_ALL), FALSE);

  int result = frame->Run();
  if (result != IDC_SETUP_NEXT) return result;

  PROGRAMGROUP group = IsDlgButtonChecked(p, IDC_SHORTCUTS_NONE) == BST_CHECKED  ? PROGRAMGROUP::None
                       : IsDlgButtonChecked(p, IDC_SHORTCUTS_ALL) == BST_CHECKED ? PROGRAMGROUP::All
                                                                                 : PROGRAMGROUP::Mine;
  MakeShortcuts(group, IsDlgButtonChecked(p, IDC_SHORTCUTS_DESKTOP) == BST_CHECKED);
  return result;
}

}  // namespace SETUP
