/* Preloaded into every 32-bit Linux process of a test run under qemu-user emulation.
 *
 * qemu-i386 keeps one descriptor table (GDT) for all the threads of a process. The thread-local
 * segments that set_thread_area puts there (glibc's %gs for thread storage, Wine's %fs for the
 * thread's TEB) are one entry shared by all threads, so the entry holds the base of whichever
 * thread set it last. A thread keeps the right base only until its segment register is loaded
 * again, which happens on every signal; from then on it runs with another thread's storage and TEB.
 *
 * Local descriptors (modify_ldt) are numbered by their user, so threads that each use an entry of
 * their own stay apart. This library:
 *  - takes the free thread-local GDT entries, so that Wine's set_thread_area for %fs fails and
 *    Wine gives each thread an LDT entry of its own for %fs instead;
 *  - gives every thread an LDT entry of its own for glibc's %gs: the main thread at load, every
 *    later thread as it starts (through pthread_create).
 * glibc's pthread_create takes the creator's %gs as the GDT entry to set for the new thread, so
 * the creator holds the GDT selector, with its own base, for the time of that call.
 */
#define _GNU_SOURCE
#include <asm/ldt.h>
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

enum { kLdtEntries = 8192 };

static int next_ldt_entry = kLdtEntries - 1; /* handed out downwards; Wine allocates upwards */
static unsigned short gdt_gs;                /* glibc's selector for thread storage */

static unsigned short get_gs(void) {
  unsigned short selector;
  __asm__ volatile("movw %%gs, %0" : "=r"(selector));
  return selector;
}

static void set_gs(unsigned short selector) { __asm__ volatile("movw %0, %%gs" : : "r"(selector)); }

static struct user_desc Descriptor(int entry, void* base) {
  struct user_desc d = {0};
  d.entry_number = (unsigned)entry;
  d.base_addr = (unsigned long)base;
  d.limit = 0xfffff;
  d.seg_32bit = 1;
  d.limit_in_pages = 1;
  d.useable = 1;
  return d;
}

/* Moves the calling thread's %gs to an LDT entry of its own, with the same base. */
static void OwnGs(void) {
  void* base = (void*)pthread_self(); /* the thread block that %gs addresses */
  int entry = __atomic_fetch_sub(&next_ldt_entry, 1, __ATOMIC_RELAXED);
  struct user_desc d = Descriptor(entry, base);
  if (syscall(SYS_modify_ldt, 1, &d, sizeof d) == 0) set_gs((unsigned short)((entry << 3) | 7));
}

__attribute__((constructor)) static void Start(void) {
  gdt_gs = get_gs();
  /* Take every free thread-local GDT entry (at most three exist). */
  for (int i = 0; i < 3; ++i) {
    struct user_desc d = Descriptor(-1, NULL);
    if (syscall(SYS_set_thread_area, &d) != 0) break;
  }
  OwnGs();
}

struct Start {
  void* (*routine)(void*);
  void* argument;
};

static void* Begin(void* start) {
  struct Start s = *(struct Start*)start;
  free(start);
  OwnGs();
  return s.routine(s.argument);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*routine)(void*),
                   void* argument) {
  static int (*create)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
  if (!create) create = (int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*))
                             dlsym(RTLD_NEXT, "pthread_create");
  struct Start* start = malloc(sizeof *start);
  if (!start) return EAGAIN;
  start->routine = routine;
  start->argument = argument;

  const unsigned short own = get_gs();
  struct user_desc d = Descriptor(gdt_gs >> 3, (void*)pthread_self());
  syscall(SYS_set_thread_area, &d);
  set_gs(gdt_gs);
  const int result = create(thread, attributes, Begin, start);
  set_gs(own);
  if (result != 0) free(start);
  return result;
}
