/* MD5 message digest (RFC 1321) in three calls: start, add bytes, finish. */
#ifndef HKTOOLS_MD5_H
#define HKTOOLS_MD5_H

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned char md5_byte_t;
typedef unsigned int md5_word_t;

/* The running state of one digest. */
typedef struct md5_state_s
{
    md5_word_t bitCount[2]; /* message bits added so far, low word first */
    md5_word_t chain[4]; /* chaining values A, B, C, D */
    md5_byte_t block[64]; /* bytes of the pending block */
} md5_state_t;

void md5_init(md5_state_t* context);
void md5_append(md5_state_t* context, const md5_byte_t* data, int length);
void md5_finish(md5_state_t* context, md5_byte_t digest[16]);

#ifdef __cplusplus
}
#endif

#endif
