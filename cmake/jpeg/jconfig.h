/* libjpeg-turbo's configuration for the installer's build: 8-bit samples, decompression from
 * memory, no arithmetic coding and no SIMD (portable C). */
#define JPEG_LIB_VERSION  62
#define LIBJPEG_TURBO_VERSION  2.1.5
#define LIBJPEG_TURBO_VERSION_NUMBER  2001005
#define MEM_SRCDST_SUPPORTED  1
#define BITS_IN_JSAMPLE  8
/* The Windows headers' boolean, in the library and in the code that includes windows.h alike. */
#ifndef HAVE_BOOLEAN
#define HAVE_BOOLEAN
#ifndef __RPCNDR_H__
typedef unsigned char boolean;
#endif
#endif
