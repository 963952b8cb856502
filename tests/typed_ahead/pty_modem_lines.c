/* Loaded into the program under test (LD_PRELOAD) to give a pseudo-terminal the modem-control
 * lines of a serial port: the keyer's DTR and RTS on a pty are then keyed as on a real line,
 * with the program's own Morse timing, where Linux refuses the request on a pty. Each change
 * of DTR on a pty is appended to the file that TYPED_AHEAD_KEY_LOG names, as "<ns> <0|1>"
 * (CLOCK_REALTIME), so that a test sees what was keyed and when; so is the start of each Morse
 * character, as "<ns> c": the Morse engine asks for real-time scheduling (SCHED_FIFO) as it
 * begins a character, before its first element. So is each key press the program reads from
 * the X server, as "<ns> k <keycode>", as Qt's reader takes it from the connection: the moment
 * the program has the key, however late a busy machine let the X server send it. And each
 * record line the program writes to a file named log.txt, as "<ns> w <call>" once the write
 * has returned: the moment a contact is in the log, however late a busy machine lets a watcher
 * look. Other descriptors and requests go to the C library and to libxcb as they came. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <stdarg.h>
#include <stdint.h>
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

/* The descriptors open on a file named log.txt. */
static unsigned char log_files[kDescriptors];

static int IsLogPath(const char* path) {
  if (path == NULL) return 0;
  const char* base = strrchr(path, '/');
  return strcmp(base != NULL ? base + 1 : path, "log.txt") == 0;
}

static int Opened(int fd, const char* path) {
  if (fd >= 0 && fd < kDescriptors) log_files[fd] = (unsigned char)IsLogPath(path);
  return fd;
}

static int ModeOf(int flags, va_list args) { return (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(args, int) : 0; }

#define KS_OPEN(name)                                                     \
  int name(const char* path, int flags, ...) {                            \
    static int (*next)(const char*, int, ...);                            \
    if (next == NULL) next = (int (*)(const char*, int, ...))dlsym(RTLD_NEXT, #name); \
    va_list args;                                                         \
    va_start(args, flags);                                                \
    const int mode = ModeOf(flags, args);                                 \
    va_end(args);                                                         \
    return Opened(next(path, flags, mode), path);                         \
  }
KS_OPEN(open)
KS_OPEN(open64)

#define KS_OPENAT(name)                                                   \
  int name(int dir, const char* path, int flags, ...) {                   \
    static int (*next)(int, const char*, int, ...);                       \
    if (next == NULL) next = (int (*)(int, const char*, int, ...))dlsym(RTLD_NEXT, #name); \
    va_list args;                                                         \
    va_start(args, flags);                                                \
    const int mode = ModeOf(flags, args);                                 \
    va_end(args);                                                         \
    return Opened(next(dir, path, flags, mode), path);                    \
  }
KS_OPENAT(openat)
KS_OPENAT(openat64)

int close(int fd) {
  static int (*next)(int);
  if (next == NULL) next = (int (*)(int))dlsym(RTLD_NEXT, "close");
  if (fd >= 0 && fd < kDescriptors) log_files[fd] = 0;
  return next(fd);
}

/* Each line of `bytes` that starts a record ("CALL",...) marks its call; a write holds whole
 * lines, as the log's appends write them. */
static void NoteRecords(const char* bytes, size_t size) {
  size_t at = 0;
  while (at < size) {
    const char* line = bytes + at;
    const char* end = memchr(line, '\n', size - at);
    const size_t length = end != NULL ? (size_t)(end - line) : size - at;
    if (length > 2 && line[0] == '"') {
      const char* quote = memchr(line + 1, '"', length - 1);
      const size_t call = quote != NULL ? (size_t)(quote - line - 1) : 0;
      if (call > 0 && call <= 20) {
        char what[32];
        snprintf(what, sizeof what, "w %.*s", (int)call, line + 1);
        for (char* c = what + 2; *c != 0; ++c)
          if (*c <= ' ' || *c > '~') *c = '?';
        Tell(what);
      }
    }
    at += length + 1;
  }
}

ssize_t write(int fd, const void* bytes, size_t size) {
  static ssize_t (*next)(int, const void*, size_t);
  if (next == NULL) next = (ssize_t(*)(int, const void*, size_t))dlsym(RTLD_NEXT, "write");
  const ssize_t n = next(fd, bytes, size);
  if (n > 0 && fd >= 0 && fd < kDescriptors && log_files[fd]) NoteRecords((const char*)bytes, (size_t)n);
  return n;
}
