/* Loaded into the program under test (LD_PRELOAD) to give a pseudo-terminal the modem-control
 * lines of a serial port: the keyer's DTR and RTS on a pty are then keyed as on a real line,
 * with the program's own Morse timing, where Linux refuses the request on a pty. Each change
 * of DTR on a pty is appended to the file that TYPED_AHEAD_KEY_LOG names, as "<ns> <0|1>"
 * (CLOCK_REALTIME), so that a test sees what was keyed and when; so is the start of each Morse
 * character, as "<ns> c": the Morse engine asks for real-time scheduling (SCHED_FIFO) as it
 * begins a character, before its first element. So is each key press the program reads from
 * the X server, as "<ns> k <keycode>", as Qt's reader takes it from the connection: the moment
 * the program has the key, however late a busy machine let the X server send it. Other
 * descriptors and requests go to the C library and to libxcb as they came. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

enum { kDescriptors = 4096 };
static int lines[kDescriptors];

static int IsPty(int fd) {
  struct stat st;
  /* Unix98 pty slaves have majors 136 to 143. */
  return fd >= 0 && fd < kDescriptors && fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136 &&
         major(st.st_rdev) <= 143;
}

static void Tell(const char* what) {
  const char* path = getenv("TYPED_AHEAD_KEY_LOG");
  if (path == NULL) return;
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  char line[64];
  const int n = snprintf(line, sizeof line, "%lld %s\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec, what);
  const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (write(fd, line, (size_t)n) != n) {
    /* A test that cannot read the keying fails on its own. */
  }
  close(fd);
}

int ioctl(int fd, unsigned long request, ...) {
  static int (*next)(int, unsigned long, ...);
  if (next == NULL) next = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
  va_list args;
  va_start(args, request);
  void* arg = va_arg(args, void*);
  va_end(args);
  const int modem = request == TIOCMBIS || request == TIOCMBIC || request == TIOCMSET || request == TIOCMGET;
  if (!modem || arg == NULL || !IsPty(fd)) return next(fd, request, arg);
  int* bits = (int*)arg;
  const int before = lines[fd];
  if (request == TIOCMGET) {
    *bits = lines[fd];
    return 0;
  }
  lines[fd] = request == TIOCMBIS ? before | *bits : request == TIOCMBIC ? before & ~*bits : *bits;
  if ((before ^ lines[fd]) & TIOCM_DTR) Tell((lines[fd] & TIOCM_DTR) != 0 ? "1" : "0");
  return 0;
}

int pthread_setschedparam(pthread_t thread, int policy, const struct sched_param* param) {
  static int (*next)(pthread_t, int, const struct sched_param*);
  if (next == NULL) next = (int (*)(pthread_t, int, const struct sched_param*))dlsym(RTLD_NEXT, "pthread_setschedparam");
  if (policy == SCHED_FIFO) Tell("c");
  return next(thread, policy, param);
}

/* libxcb's calls that hand the program an event read from the X server. Only the first two
 * bytes of an event are looked at: its type (a key press is 2; the top bit marks a sent one)
 * and, for a key, its keycode. */
struct xcb_connection_t;
typedef void* (*EventSource)(struct xcb_connection_t*);

static void* NoteKeyPress(void* event) {
  const unsigned char* bytes = (const unsigned char*)event;
  if (bytes != NULL && (bytes[0] & 0x7f) == 2) {
    char what[16];
    snprintf(what, sizeof what, "k %u", (unsigned)bytes[1]);
    Tell(what);
  }
  return event;
}

static void* NextEvent(const char* name, EventSource* next, struct xcb_connection_t* connection) {
  if (*next == NULL) *next = (EventSource)dlsym(RTLD_NEXT, name);
  return *next != NULL ? NoteKeyPress((*next)(connection)) : NULL;
}

void* xcb_wait_for_event(struct xcb_connection_t* connection) {
  static EventSource next;
  return NextEvent("xcb_wait_for_event", &next, connection);
}

void* xcb_poll_for_event(struct xcb_connection_t* connection) {
  static EventSource next;
  return NextEvent("xcb_poll_for_event", &next, connection);
}

void* xcb_poll_for_queued_event(struct xcb_connection_t* connection) {
  static EventSource next;
  return NextEvent("xcb_poll_for_queued_event", &next, connection);
}
