#include "entry/onefilestart.h"

#include "foundation/args.h"
#include "foundation/exitcodes.h"
#include "foundation/globals.h"
#include "foundation/language.h"
#include "foundation/log.h"
#include "osys/boxes.h"
#include "osys/osys.h"
#include "osys/paths.h"
#include "resources/langstrings.h"
#include "setup/payload/payloadfiles.h"
#include "setup/payload/seal.h"
#include "setup/uninstall/selfcopy.h"
#include "unzip/archiveplace.h"

namespace SETUP {

namespace {

// Said when the language library cannot be trusted to say it.
constexpr char BuiltInCaption[] = "Setup";
constexpr char BuiltInDamaged[] =
    "This setup program is damaged or incomplete: it is not the file that was published. "
    "Nothing has been changed on this computer.\r\rPlease download or copy the setup program again.";
constexpr char BuiltInUnpackFailed[] =
    "Setup cannot unpack its files into the temporary folder (is the disk full?). "
    "Nothing has been installed.";

STRING LanguageLibraryEntry() { return STRING("setup") || LanguageLibraryName(LanguageNumber); }

}  // namespace

bool ONEFILESTART::MakeFolder() {
  if (Folder.Buffer != nullptr) return true;
  STRING made;
  if (!MakeSecondPassFolder(SecondPassParent(), &made)) {
    LogPrintf("SETUP::OneFile no private folder: error %u\n", OSYS::GetLastError());
    return false;
  }
  Folder = made;
  if (!FolderHold.Open(Folder.Buffer, false)) LogPrintf("SETUP::OneFile %s not held: error %u\n", Folder.Buffer, OSYS::GetLastError());
  LogPrintf("SETUP::OneFile private folder %s\n", Folder.Buffer);
  return true;
}

// The refusal in the user's language when the payload's library of that
// language is intact, else in built-in English; with /SILENT only the log
// says it, and nothing is written out for it.
void ONEFILESTART::SayDamaged(const PAYLOAD::PAYLOADCHECK& check) {
  LogPrintf("SETUP::OneFile %s refused: %s\n", check.Container.Buffer, check.Problem.Buffer);
  STRING library = LanguageLibraryEntry();
  int index = PAYLOAD::FindEntry(check.Manifest, library.Buffer);
  void* module = nullptr;
  if (!TestArg("SILENT") && check.EntryIsIntact(library.Buffer) && MakeFolder()) {
    OSYS::File::HELDFILE held;
    const PAYLOAD::ENTRY& entry = check.Manifest[static_cast<std::size_t>(index)];
    if (PAYLOAD::WriteHeldEntry(check.Container.Buffer, entry, Folder.Buffer, &held)) {
      module = OSYS::LoadModule(held.Path().Buffer);
      Files.push_back(std::move(held));
    }
  }
  if (module == nullptr) {
    OSYS::ErrorBox(nullptr, BuiltInCaption, BuiltInDamaged);
    return;
  }
  ResourceModule = module;
  OSYS::ErrorBox(nullptr, LanguageString(LANGSTR::DefaultBoxCaption).Buffer, LanguageString(LANGSTR::SetupDamaged).Buffer);
}

bool ONEFILESTART::Unpack(const PAYLOAD::PAYLOADCHECK& check) {
  if (!MakeFolder()) return false;
  for (const PAYLOAD::ENTRY& entry : check.Manifest) {
    if (entry.Kind == PAYLOAD::ENTRYKIND::Archive) {
      UNZIP::PlaceArchive(entry.Name.Buffer, check.Container.Buffer, static_cast<int64_t>(entry.Offset),
                          static_cast<int64_t>(entry.Length));
      LogPrintf("SETUP::OneFile archive %s read in place at %llu\n", entry.Name.Buffer,
                static_cast<unsigned long long>(entry.Offset));
      continue;
    }
    OSYS::File::HELDFILE held;
    if (!PAYLOAD::WriteHeldEntry(check.Container.Buffer, entry, Folder.Buffer, &held)) return false;
    Files.push_back(std::move(held));
  }
  return OSYS::ChangeDirectory(Folder.Buffer);
}

bool ONEFILESTART::Start(const char* programPath, int* exitCode) {
  PAYLOAD::SEAL seal = PAYLOAD::OwnSeal();
  if (!seal.CarriesPayload()) return true;
  STRING container = OSYS::ModulePath();
  // Held from here to the end: what was checked is what the engine reads.
  if (!Image.Open(container.Buffer, false)) LogPrintf("SETUP::OneFile %s not held: error %u\n", container.Buffer, OSYS::GetLastError());
  PAYLOAD::PAYLOADCHECK check;
  bool intact = PAYLOAD::CheckPayload(container.Buffer, seal, &check);
  if (!intact) {
    SayDamaged(check);
    *exitCode = ExitDamagedSetup;
  } else if (!Unpack(check)) {
    OSYS::ErrorBox(nullptr, BuiltInCaption, BuiltInUnpackFailed);
    *exitCode = ExitFileFailed;
  } else {
    Ready = true;
    LogPrintf("SETUP::OneFile %s: %d files checked and ready\n", NullGuard(programPath, "setup.exe"),
              static_cast<int>(check.Manifest.size()));
  }
  return Ready;
}

ONEFILESTART::~ONEFILESTART() {
  // At the end rather than at the start: registering each file costs a
  // write of the registry, which the user would wait for before the first
  // page. A run that never gets here leaves the folder in Temp.
  if (Folder.Buffer != nullptr) DeleteFolderAtRestart(Folder.Buffer);
}

STRING ONEFILESTART::LibraryFolder() const { return Active() ? Folder : OSYS::DirPart(OSYS::ModulePath().Buffer); }

}  // namespace SETUP
