#include "app/QuitWatchdog.h"

#include <semaphore.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace app {
namespace {

std::atomic<int> received{0};
std::atomic<bool> taken{false};
sem_t arrived;

void OnSignal(int signal) {
  if (received.exchange(signal) == 0) sem_post(&arrived);  // both are safe in a signal handler
}

}  // namespace

void QuitWatchdog::Install() {
  sem_init(&arrived, 0, 0);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
  std::thread([] {
    while (sem_wait(&arrived) != 0) {
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(GRACE_SECONDS));
    if (!taken.load()) ::_exit(128 + received.load());
  }).detach();
}

bool QuitWatchdog::TakeRequest() {
  if (received.load() == 0) return false;
  taken.store(true);
  return true;
}

}  // namespace app
