/* libjpeg-turbo's internal configuration for the installer's build (GCC, MinGW-w64). */
#define BUILD  "velmo"
#undef inline
#define INLINE  __inline__ __attribute__((always_inline))
#define THREAD_LOCAL  __thread
#define PACKAGE_NAME  "libjpeg-turbo"
#define VERSION  "2.1.5"
#define SIZEOF_SIZE_T  __SIZEOF_SIZE_T__
#define FALLTHROUGH  __attribute__((fallthrough));
