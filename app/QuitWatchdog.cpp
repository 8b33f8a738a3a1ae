#include "app/QuitWatchdog.h"

#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

namespace app {
namespace {

// No thread waits for the deadline (a parked thread trips LeakSanitizer's exit-time scan):
// the first quit signal arms a one-shot timer whose SIGALRM ends the process unless the frame
// loop has taken the quit by then. Both handlers do only what is safe in a signal handler.
std::atomic<int> received{0};
std::atomic<bool> taken{false};
timer_t deadline;
bool armed = false;

void OnQuitSignal(int signal) {
  if (received.exchange(signal) != 0 || !armed) return;
  const long nanoseconds = static_cast<long>(QuitWatchdog::GRACE_SECONDS * 1e9);
  const itimerspec once{{0, 0}, {nanoseconds / 1000000000L, nanoseconds % 1000000000L}};
  timer_settime(deadline, 0, &once, nullptr);
}

void OnDeadline(int) {
  if (!taken.load()) ::_exit(128 + received.load());
}

}  // namespace

void QuitWatchdog::Install() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = OnDeadline;
  sigaction(SIGALRM, &action, nullptr);
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = SIGALRM;
  armed = timer_create(CLOCK_MONOTONIC, &event, &deadline) == 0;
  action.sa_handler = OnQuitSignal;
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

bool QuitWatchdog::TakeRequest() {
  if (received.load() == 0) return false;
  taken.store(true);
  return true;
}

}  // namespace app
