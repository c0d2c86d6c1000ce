// The holders page of the install wizard, before the copy: the programs
// that hold files the copy is to replace (setup/holders/holderspage.h).
// Nothing to replace, nothing running: the page passes itself over.
#include <windows.h>

#include "foundation/language.h"
#include "osys/file.h"
#include "osys/paths.h"
#include "resources/langstrings.h"
#include "setup/holders/holders.h"
#include "setup/holders/holderspage.h"
#include "setup/install/installpages.h"
#include "setup/install/installstate.h"
#include "setup/install/installwork.h"
#include "setup/setupcfg.h"
#include "unzip/unzipper.h"

namespace SETUP {

namespace {

void AddTargetsOf(const char* archive, std::vector<STRING>* targets) {
  if (!OSYS::File::Exists(archive)) return;
  UNZIPPER unzipper(archive, nullptr, nullptr);
  if (!unzipper.Listed()) return;
  char name[kUnzipNameSize];
  for (unzipper.First(name); name[0] != 0; unzipper.Next(name)) {
    STRING target = InstallDir || "\\" || name;
    for (int i = 0; i < target.StrLen; ++i)
      if (target.Buffer[i] == '/') target.Buffer[i] = '\\';
    std::uint32_t attributes = OSYS::File::GetAttributes(target.Buffer);
    if (attributes != OSYS::File::AttrInvalid && (attributes & OSYS::File::AttrDirectory) == 0) targets->push_back(target);
  }
}

}  // namespace

std::vector<STRING> ReplacedTargets() {
  std::vector<STRING> targets;
  AddTargetsOf("setup.fil", &targets);
  AddTargetsOf("custom.fil", &targets);
  return targets;
}

int HoldersPage(SETUPDIALOG* frame, DATADIALOG* page) {
  if (!OSYS::File::IsDirectory(InstallDir.Buffer)) return -1;
  HOLDERSQUERY query{InstallDir, ReplacedTargets(), {}, {}};
  return RunHoldersPage(frame, page, query, SETUPCFG::CfgValue("AppName"), LanguageString(LANGSTR::SetupCaption).Buffer);
}

}  // namespace SETUP
