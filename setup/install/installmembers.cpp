/*
 * Lists each archive member with its target under InstallDir, marking folder members by their
 * trailing separator, and picks out the file targets that no setup.cfg list may keep.
 */
#include "setup/install/installmembers.h"

#include "osys/file.h"
#include "osys/paths.h"
#include "setup/install/installstate.h"
#include "setup/setupcfg.h"
#include "unzip/unzipper.h"

namespace SETUP {

STRING InstallTarget(const char* member) {
  STRING name(member);
  name.Replace("/", "\\");
  return OSYS::JoinPath(InstallDir.Buffer, name.Buffer);
}

std::vector<INSTALLMEMBER> ListInstallMembers(const char* archive) {
  std::vector<INSTALLMEMBER> members;
  // A missing archive, or one whose install status is not 0, yields an empty list, so nothing of
  // it is planned.
  if (!OSYS::File::Exists(archive) || UnzipInstallStatus(archive) != 0) return members;
  UNZIPPER unzipper(archive, nullptr, nullptr);
  if (!unzipper.Listed()) return members;
  char name[kUnzipNameSize];
  for (unzipper.First(name); name[0] != 0; unzipper.Next(name)) {
    STRING target = InstallTarget(name);
    // A directory member ends in "/", so its target ends in "\"; the folder flag is taken from
    // that before the "\" is cut off.
    const bool folder = target.StrLen > 0 && target.Buffer[target.StrLen - 1] == '\\';
    if (folder) target.Truncate(target.StrLen - 1);
    members.push_back({STRING(name), target, folder});
  }
  return members;
}

std::vector<STRING> TargetsCertainToBeWritten(const std::vector<INSTALLMEMBER>& members) {
  const STRING ask = SETUPCFG::CfgValue("AskOverwrite");
  const STRING keep = SETUPCFG::CfgValue("ProtectedFiles");
  std::vector<STRING> targets;
  for (const INSTALLMEMBER& member : members)
    if (!member.Folder && !UnzipListNames(ask, member.Name.Buffer) && !UnzipListNames(keep, member.Name.Buffer))
      targets.push_back(member.Target);
  return targets;
}

}  // namespace SETUP
