// The OSYS services shared by both builds, over the platform primitives.
#include "osys/osys.h"

#include <cstdint>
#include <cstdio>

#include "foundation/log.h"
#include "osys/platform.h"
#include "osys/sync.h"

namespace OSYS {

namespace {

// The base of the millisecond clock; set by the first call.
bool ClockBaseSet = false;
// The value of MonthMilliseconds at the last reset.
std::uint32_t ClockBase = 0;

// Milliseconds since the start of the current month, from the local time.
std::uint32_t MonthMilliseconds() {
  // Day 2 at 03:04:05.006 gives ((2*24+3)*60+4)*60+5 = 183845 seconds, so 183845006.
  LOCALTIME t = Platform::LocalNow();
  return ((((static_cast<std::uint32_t>(t.Day) * 24 + t.Hour) * 60 + t.Minute) * 60 + t.Second) * 1000) +
         static_cast<std::uint32_t>(t.Milliseconds);
}

// The low 32 bits of the handle's value, for the %08x of the log lines.
unsigned HandleText(void* handle) { return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(handle)); }

}  // namespace

int GetVersion() { return Platform::VersionFamily(); }

std::uint32_t Milliseconds(int reset) {
  std::uint32_t now = MonthMilliseconds();
  if (!ClockBaseSet || reset != 0) {
    ClockBase = now;
    ClockBaseSet = true;
    return 0;
  }
  return now - ClockBase;
}

int Seconds() { return static_cast<int>(Platform::SecondsSince1970()); }

THREADHANDLE CreateThread(ThreadFunction function, void* parameter) {
  THREADHANDLE thread = Platform::StartThread(function, parameter, 32768);
  LogPrintf("OSYS::CreateThread returned %08x\n", HandleText(thread));
  return thread;
}

bool WaitThread(THREADHANDLE thread, std::uint32_t milliseconds) {
  // This is logged only for a nonzero timeout, so polls with 0 leave the log quiet.
  if (milliseconds != 0) LogPrintf("OSYS::WaitThread hThread=%08x, timeout= %d\n", HandleText(thread), static_cast<int>(milliseconds));
  ReportAssertion(thread != nullptr, "hThread!=NULL", __FILE__, __LINE__, nullptr, 0);
  // The handle is closed only when the thread has ended; after a timeout it stays open for another
  // wait.
  if (Platform::WaitHandle(thread, milliseconds) == Platform::WaitSignalled) {
    Platform::CloseObject(thread);
    return true;
  }
  if (milliseconds != 0) LogPrintf("OSYS::WaitThread hThread=%08x timeout= %d failed\n", HandleText(thread), static_cast<int>(milliseconds));
  return false;
}

namespace {

// The half-open range [From, To) of indices that one thread runs, with the work and its context.
struct HALF {
  std::size_t From;
  std::size_t To;
  INDEXWORK Work;
  void* Context;
};

unsigned RunHalf(void* parameter) {
  const HALF& half = *static_cast<HALF*>(parameter);
  for (std::size_t i = half.From; i < half.To; ++i) half.Work(i, half.Context);
  return 0;
}

}  // namespace

void ForEachInTwoHalves(std::size_t count, std::size_t enough, INDEXWORK work, void* context) {
  // With count 300 and enough 256, To is 150: the new thread runs indices 0 to 149 and the caller
  // runs 150 to 299. Below enough, To is 0 and no thread is started.
  HALF first{0, count >= enough && count > 1 ? count / 2 : 0, work, context};
  THREADHANDLE other = first.To > 0 ? CreateThread(RunHalf, &first) : nullptr;
  // When no thread was made, the caller's range starts at 0 and covers everything.
  HALF second{other != nullptr ? first.To : 0, count, work, context};
  RunHalf(&second);
  // The wait also keeps first, on this stack, alive while the other thread reads it.
  if (other != nullptr) WaitThread(other, SEM_INDEFINITE_WAIT);
}

void Sleep(std::uint32_t milliseconds) { Platform::SleepFor(milliseconds); }

STRING ErrorText(int code) {
  unsigned number = code == ERRORTEXT_LAST ? Platform::LastError() : static_cast<unsigned>(code);
  char buffer[256] = "<no error>";
  // A failed lookup gets "<no error>" again, whatever the lookup may have written.
  if (!Platform::ErrorMessage(number, buffer, sizeof buffer)) std::snprintf(buffer, sizeof buffer, "<no error>");
  buffer[sizeof buffer - 1] = 0;
  STRING text(buffer);
  text.Strip('R', "\r\n");
  return text;
}

unsigned GetLastError() { return Platform::LastError(); }
void SetLastError(unsigned code) { Platform::SetLastErrorCode(code); }

STRING DateISO() {
  LOCALTIME t = Platform::LocalNow();
  STRING text;
  text.Format("%04d-%02d-%02d", t.Year, t.Month, t.Day);
  return text;
}

STRING Date() {
  char buffer[64];
  Platform::ShortDate(buffer, sizeof buffer);
  return STRING(buffer);
}

STRING Time() {
  char buffer[64];
  Platform::TimeOfDay(buffer, sizeof buffer);
  return STRING(buffer);
}

LOCALTIME LocalTime() { return Platform::LocalNow(); }

STRING GetEnvironment(const char* name) {
  char buffer[4096];
  // The result is a null string both for a null name and when Platform::EnvironmentValue fails.
  if (name == nullptr || !Platform::EnvironmentValue(name, buffer, sizeof buffer)) return STRING();
  return STRING(buffer);
}

STRING ModulePath() {
  // The buffer is zeroed, so the text is terminated even when nothing is written.
  char path[1024] = {};
  Platform::ModulePath(path, sizeof path);
  return STRING(path);
}

}  // namespace OSYS
