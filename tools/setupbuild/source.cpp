/*
 * Reads a source folder into a SOURCEFOLDER and reports each problem found to diagnostics.
 * ReadSourceFolder sorts the folder's entries, then classifies each one. Folders named setup and
 * custom, or the archives setup.fil and custom.fil, become the two archive sources. Files named
 * setup.exe or setup<language>.dll, and any other folder, are warned about and left out. Each
 * remaining file is shipped, setup.cfg among them. Then the shipped names are checked as one
 * Windows folder, and a missing setup.cfg or setup source is an error. Last, each archive source's
 * member names are collected and checked, from a folder by walking it and from a ready archive by
 * opening it with the installer's own reader.
 */
#include "tools/setupbuild/source.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "tools/setupbuild/names.h"
#include "tools/setupbuild/options.h"
#include "unzip/engine.h"
#include "unzip/session.h"
#include "unzip/windowsnames.h"

namespace fs = std::filesystem;

namespace SETUPBUILD {

namespace {

// The names of files that come from the build.
bool IsProgramFile(const std::string& name) {
  if (SameName(name, "setup.exe")) return true;
  // One name for each language, such as setupgerman.dll, matching the libraries the build
  // supplies.
  for (const char* language : kLanguageNames)
    if (SameName(name, std::string("setup") + language + ".dll")) return true;
  return false;
}

// The member names of a folder, checked as the installer checks an
// archive's: each must be installed under exactly its own name.
void CheckTreeNames(const SOURCEFOLDER& source, const ARCHIVESOURCE& archive, DIAGNOSTICS* diagnostics) {
  // Maps each folded name to the first member name that produced it.
  std::map<std::string, std::string> folded;  // Windows' fold of a name, the name
  const std::string folder = archive.Path.filename().string();
  for (const std::string& name : archive.Members) {
    const std::string shown = source.Shown(folder + "/" + name);
    // An overlong name is reported and not checked further.
    if (name.size() > static_cast<size_t>(kUnzipNameMax)) {
      diagnostics->Error(shown, 0, "", "member name of " + std::to_string(name.size()) + " characters; setup takes at most " +
                                           std::to_string(kUnzipNameMax));
      continue;
    }
    // A faulty name is reported and never enters the map, so it cannot also be reported as a
    // duplicate.
    UNZIP::NAMEFAULT fault = UNZIP::MemberNameFault(name.c_str(), name.size());
    if (fault != UNZIP::NAMEFAULT::kNone) {
      diagnostics->Error(shown, 0, "", std::string("Windows would not write this name as it is (") +
                                           UNZIP::NameFaultText(fault) + "); setup refuses the archive");
      continue;
    }
    std::string key = name;
    // A folder's trailing '/' is dropped before folding, so a folder member and a file member with
    // the same name collide.
    if (!key.empty() && key.back() == '/') key.pop_back();
    for (char& c : key) c = static_cast<char>(UNZIP::FoldNameByte(static_cast<unsigned char>(c)));
    // The first name is kept; each later name that folds to the same key is an error naming the
    // first.
    auto [at, added] = folded.emplace(key, name);
    if (!added)
      diagnostics->Error(shown, 0, "", "the same name as '" + at->second + "' for Windows; setup refuses the archive");
  }
}

void ReadFolderArchive(const SOURCEFOLDER& source, ARCHIVESOURCE* archive, DIAGNOSTICS* diagnostics) {
  std::string error;
  // When the tree cannot be collected, Members stays empty and the name checks are skipped.
  if (!ZIPPACK::CollectTree(archive->Path, &archive->Entries, &error)) {
    diagnostics->Error(source.Shown(archive->Path.filename().string()), 0, "", error);
    return;
  }
  for (const ZIPPACK::TREEENTRY& e : archive->Entries) archive->Members.push_back(e.Name);
  // An empty folder is only a warning.
  if (archive->Members.empty())
    diagnostics->Warning(source.Shown(archive->Path.filename().string()), 0, "", "empty folder: " + archive->FileName + " installs nothing");
  CheckTreeNames(source, *archive, diagnostics);
}

// A ready archive is taken only when setup would take it.
void ReadReadyArchive(const SOURCEFOLDER& source, ARCHIVESOURCE* archive, DIAGNOSTICS* diagnostics) {
  const std::string shown = source.Shown(archive->FileName);
  UNZIP::SESSION session;
  // When the archive cannot be opened, no members are recorded.
  int status = session.Open(archive->Path.string().c_str());
  if (status != 0) {
    diagnostics->Error(shown, 0, "", "setup cannot read this archive (the engine's status " + std::to_string(status) + ")");
    return;
  }
  const UNZIP::MEMBERTABLE& members = session.Members();
  UNZIP::NAMECHECK check = UNZIP::CheckMemberNames(members);
  // Only the first faulty member is reported, and the whole archive is then left without members.
  if (check.fault != UNZIP::NAMEFAULT::kNone) {
    diagnostics->Error(shown, 0, "", std::string("member '") + members.Name(check.member) + "': " +
                                         UNZIP::NameFaultText(check.fault) + "; setup refuses the archive");
    return;
  }
  for (size_t i = 0; i < members.Count(); ++i) {
    std::string name = members.Name(i);
    // Members are kept with '/' separators, the same form as a folder's entry names.
    std::replace(name.begin(), name.end(), '\\', '/');
    archive->Members.push_back(name);
  }
}

// The files shipped as they are lie side by side in one Windows folder.
void CheckShippedNames(const SOURCEFOLDER& source, DIAGNOSTICS* diagnostics) {
  std::map<std::string, std::string> folded;
  for (const fs::path& f : source.Files) {
    const std::string name = f.filename().string();
    // Each name is checked as one level of a path, since these files lie directly in the folder.
    UNZIP::NAMEFAULT fault = UNZIP::LevelFault(name.c_str(), name.size());
    if (fault != UNZIP::NAMEFAULT::kNone) {
      diagnostics->Error(source.Shown(name), 0, "", std::string("Windows would not hold this name as it is (") + UNZIP::NameFaultText(fault) + ")");
      continue;
    }
    std::string key = name;
    for (char& c : key) c = static_cast<char>(UNZIP::FoldNameByte(static_cast<unsigned char>(c)));
    auto [at, added] = folded.emplace(key, name);
    if (!added) diagnostics->Error(source.Shown(name), 0, "", "the same name as '" + at->second + "' for Windows; keep one");
  }
}

void TakeArchive(const SOURCEFOLDER& source, ARCHIVESOURCE* archive, ARCHIVESOURCE::KIND kind, const fs::path& path,
                 DIAGNOSTICS* diagnostics) {
  // The first source in sorted order is kept. For example, the folder "custom" sorts before
  // "custom.fil", so the folder is taken and the archive is reported.
  if (archive->Kind != ARCHIVESOURCE::kAbsent) {
    diagnostics->Error(source.Shown(path.filename().string()), 0, "",
                       "both a folder and an archive for " + archive->FileName + "; keep one");
    return;
  }
  archive->Kind = kind;
  archive->Path = path;
}

}  // namespace

// Builds the path shown in messages, with '/' separators.
std::string SOURCEFOLDER::Shown(const std::string& name) const { return (Folder / name).generic_string(); }

// The first match in Files, or an empty path when none matches.
fs::path SOURCEFOLDER::FindFile(const std::string& name) const {
  for (const fs::path& f : Files)
    if (SameName(f.filename().string(), name)) return f;
  return {};
}

bool ReadSourceFolder(const fs::path& folder, SOURCEFOLDER* source, DIAGNOSTICS* diagnostics) {
  *source = SOURCEFOLDER{};
  source->Folder = folder;
  // Both archive file names are set before reading, so messages can name them even when no source
  // turns up.
  source->Setup.FileName = "setup.fil";
  source->Custom.FileName = "custom.fil";
  std::error_code ec;
  std::vector<fs::directory_entry> entries;
  // Failing to list the folder is the only way this function returns false; every other problem
  // goes to diagnostics, so true does not mean error-free.
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    entries.push_back(*it);
  if (ec) return false;
  // Sorting makes the order of Files, of the messages and of the choice between duplicate sources
  // independent of the directory's own order.
  std::sort(entries.begin(), entries.end());
  for (const fs::directory_entry& e : entries) {
    const std::string name = e.path().filename().string();
    // When the type cannot be read, the entry does not count as a folder and falls to the checks
    // below.
    if (e.is_directory(ec)) {
      if (SameName(name, "setup")) {
        TakeArchive(*source, &source->Setup, ARCHIVESOURCE::kFolder, e.path(), diagnostics);
      } else if (SameName(name, "custom")) {
        TakeArchive(*source, &source->Custom, ARCHIVESOURCE::kFolder, e.path(), diagnostics);
      } else {
        diagnostics->Warning(source->Shown(name), 0, "", "folder not shipped: only setup/ and custom/ are packed");
      }
    } else if (!e.is_regular_file(ec)) {
      diagnostics->Warning(source->Shown(name), 0, "", "neither a file nor a folder; not shipped");
    } else if (SameName(name, "setup.fil")) {
      TakeArchive(*source, &source->Setup, ARCHIVESOURCE::kReady, e.path(), diagnostics);
    } else if (SameName(name, "custom.fil")) {
      TakeArchive(*source, &source->Custom, ARCHIVESOURCE::kReady, e.path(), diagnostics);
    } else if (IsProgramFile(name)) {
      diagnostics->Warning(source->Shown(name), 0, "", "not shipped: setup.exe and its language libraries come from the build");
    } else {
      // setup.cfg is shipped like any other file and also remembered in Cfg.
      if (SameName(name, "setup.cfg")) source->Cfg = e.path();
      source->Files.push_back(e.path());
    }
  }
  // Runs after the loop, once Files holds every shipped file.
  CheckShippedNames(*source, diagnostics);
  if (source->Cfg.empty()) diagnostics->Error(source->Shown("setup.cfg"), 0, "", "missing: every distribution needs one");
  if (source->Setup.Kind == ARCHIVESOURCE::kAbsent)
    diagnostics->Error(source->Shown("setup"), 0, "", "missing: a folder setup/ or an archive setup.fil holds the product's files");
  // An absent archive source is skipped; only a missing setup source counts as an error, so custom
  // is optional.
  for (ARCHIVESOURCE* archive : {&source->Setup, &source->Custom}) {
    if (archive->Kind == ARCHIVESOURCE::kFolder) ReadFolderArchive(*source, archive, diagnostics);
    if (archive->Kind == ARCHIVESOURCE::kReady) ReadReadyArchive(*source, archive, diagnostics);
  }
  // True even when diagnostics holds errors; callers must check diagnostics.
  return true;
}

}  // namespace SETUPBUILD
