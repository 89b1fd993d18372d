/* MD5 message digest, RFC 1321. Independent of byte order and of the alignment of the input. */
#include "md5.h"

#include <string.h>

/* The word must be unsigned and 32 bits wide, and n must lie between 1 and 31, since a shift by 32
   is undefined. Both arguments are evaluated more than once. */
#define ROTATE_LEFT(x, n) (((x) << (n)) | ((x) >> (32 - (n))))

/* A bitwise choice: where a bit of x is set the bit of y is taken, elsewhere that of z. G chooses
   in the same way, with z as the selector. */
#define F(x, y, z) (((x) & (y)) | (~(x) & (z)))
#define G(x, y, z) (((x) & (z)) | ((y) & ~(z)))
#define H(x, y, z) ((x) ^ (y) ^ (z))
#define I(x, y, z) ((y) ^ ((x) | ~(z)))

/* Only a changes. Callers rotate the order of the variables from step to step instead of moving
   the values, so each result feeds the next three steps as b, c and d. The sums rely on unsigned
   wrap-around modulo 2^32. */
#define STEP(f, a, b, c, d, x, s, t)                                                                         \
    do {                                                                                                     \
        (a) += f((b), (c), (d)) + (x) + (md5_word_t)(t);                                                     \
        (a) = ROTATE_LEFT((a), (s)) + (b);                                                                   \
    } while (0)

static void md5_process(md5_state_t* context, const md5_byte_t* data)
{
    md5_word_t a = context->chain[0];
    md5_word_t b = context->chain[1];
    md5_word_t c = context->chain[2];
    md5_word_t d = context->chain[3];
    md5_word_t x[16];
    int i;

    /* Words are put together from single bytes, low byte first, which is why neither the byte
       order of the machine nor the alignment of data matters. */
    for (i = 0; i < 16; ++i)
        x[i] = (md5_word_t)data[i * 4] | ((md5_word_t)data[i * 4 + 1] << 8) | ((md5_word_t)data[i * 4 + 2] << 16)
            | ((md5_word_t)data[i * 4 + 3] << 24);

    /* Round 1 */
    STEP(F, a, b, c, d, x[0], 7, 0xd76aa478);
    /* This round takes the words in order. The shifts repeat every four steps, in step with the
       rotation of the variables. */
    STEP(F, d, a, b, c, x[1], 12, 0xe8c7b756);
    STEP(F, c, d, a, b, x[2], 17, 0x242070db);
    STEP(F, b, c, d, a, x[3], 22, 0xc1bdceee);
    STEP(F, a, b, c, d, x[4], 7, 0xf57c0faf);
    STEP(F, d, a, b, c, x[5], 12, 0x4787c62a);
    STEP(F, c, d, a, b, x[6], 17, 0xa8304613);
    STEP(F, b, c, d, a, x[7], 22, 0xfd469501);
    STEP(F, a, b, c, d, x[8], 7, 0x698098d8);
    STEP(F, d, a, b, c, x[9], 12, 0x8b44f7af);
    STEP(F, c, d, a, b, x[10], 17, 0xffff5bb1);
    STEP(F, b, c, d, a, x[11], 22, 0x895cd7be);
    STEP(F, a, b, c, d, x[12], 7, 0x6b901122);
    STEP(F, d, a, b, c, x[13], 12, 0xfd987193);
    STEP(F, c, d, a, b, x[14], 17, 0xa679438e);
    STEP(F, b, c, d, a, x[15], 22, 0x49b40821);

    /* Round 2 */
    STEP(G, a, b, c, d, x[1], 5, 0xf61e2562);
    /* The word index advances by 5 modulo 16 in this round: 1, 6, 11, 0, 5. */
    STEP(G, d, a, b, c, x[6], 9, 0xc040b340);
    STEP(G, c, d, a, b, x[11], 14, 0x265e5a51);
    STEP(G, b, c, d, a, x[0], 20, 0xe9b6c7aa);
    STEP(G, a, b, c, d, x[5], 5, 0xd62f105d);
    STEP(G, d, a, b, c, x[10], 9, 0x02441453);
    STEP(G, c, d, a, b, x[15], 14, 0xd8a1e681);
    STEP(G, b, c, d, a, x[4], 20, 0xe7d3fbc8);
    STEP(G, a, b, c, d, x[9], 5, 0x21e1cde6);
    STEP(G, d, a, b, c, x[14], 9, 0xc33707d6);
    STEP(G, c, d, a, b, x[3], 14, 0xf4d50d87);
    STEP(G, b, c, d, a, x[8], 20, 0x455a14ed);
    STEP(G, a, b, c, d, x[13], 5, 0xa9e3e905);
    STEP(G, d, a, b, c, x[2], 9, 0xfcefa3f8);
    STEP(G, c, d, a, b, x[7], 14, 0x676f02d9);
    STEP(G, b, c, d, a, x[12], 20, 0x8d2a4c8a);

    /* Round 3 */
    STEP(H, a, b, c, d, x[5], 4, 0xfffa3942);
    /* Here the index advances by 3 modulo 16: 5, 8, 11, 14, 1. */
    STEP(H, d, a, b, c, x[8], 11, 0x8771f681);
    STEP(H, c, d, a, b, x[11], 16, 0x6d9d6122);
    STEP(H, b, c, d, a, x[14], 23, 0xfde5380c);
    STEP(H, a, b, c, d, x[1], 4, 0xa4beea44);
    STEP(H, d, a, b, c, x[4], 11, 0x4bdecfa9);
    STEP(H, c, d, a, b, x[7], 16, 0xf6bb4b60);
    STEP(H, b, c, d, a, x[10], 23, 0xbebfbc70);
    STEP(H, a, b, c, d, x[13], 4, 0x289b7ec6);
    STEP(H, d, a, b, c, x[0], 11, 0xeaa127fa);
    STEP(H, c, d, a, b, x[3], 16, 0xd4ef3085);
    STEP(H, b, c, d, a, x[6], 23, 0x04881d05);
    STEP(H, a, b, c, d, x[9], 4, 0xd9d4d039);
    STEP(H, d, a, b, c, x[12], 11, 0xe6db99e5);
    STEP(H, c, d, a, b, x[15], 16, 0x1fa27cf8);
    STEP(H, b, c, d, a, x[2], 23, 0xc4ac5665);

    /* Round 4 */
    STEP(I, a, b, c, d, x[0], 6, 0xf4292244);
    /* Here the index advances by 7 modulo 16: 0, 7, 14, 5, 12. */
    STEP(I, d, a, b, c, x[7], 10, 0x432aff97);
    STEP(I, c, d, a, b, x[14], 15, 0xab9423a7);
    STEP(I, b, c, d, a, x[5], 21, 0xfc93a039);
    STEP(I, a, b, c, d, x[12], 6, 0x655b59c3);
    STEP(I, d, a, b, c, x[3], 10, 0x8f0ccc92);
    STEP(I, c, d, a, b, x[10], 15, 0xffeff47d);
    STEP(I, b, c, d, a, x[1], 21, 0x85845dd1);
    STEP(I, a, b, c, d, x[8], 6, 0x6fa87e4f);
    STEP(I, d, a, b, c, x[15], 10, 0xfe2ce6e0);
    STEP(I, c, d, a, b, x[6], 15, 0xa3014314);
    STEP(I, b, c, d, a, x[13], 21, 0x4e0811a1);
    STEP(I, a, b, c, d, x[4], 6, 0xf7537e82);
    STEP(I, d, a, b, c, x[11], 10, 0xbd3af235);
    STEP(I, c, d, a, b, x[2], 15, 0x2ad7d2bb);
    STEP(I, b, c, d, a, x[9], 21, 0xeb86d391);

    /* The block's result is added to the values it started from, so each block depends on all
       blocks before it. */
    context->chain[0] += a;
    context->chain[1] += b;
    context->chain[2] += c;
    context->chain[3] += d;
}

/* Has to run before the first md5_append, and again before a context is used for another message. */
void md5_init(md5_state_t* context)
{
    context->bitCount[0] = 0;
    context->bitCount[1] = 0;
    context->chain[0] = 0x67452301;
    context->chain[1] = 0xefcdab89;
    context->chain[2] = 0x98badcfe;
    context->chain[3] = 0x10325476;
}

void md5_append(md5_state_t* context, const md5_byte_t* data, int length)
{
    const md5_byte_t* p = data;
    int left = length;
    int offset;
    md5_word_t bits;

    if (length <= 0)
        return;

    /* The number of bytes pending in block, derived from the bit count, so it must be read before
       the count is raised below. */
    offset = (int)((context->bitCount[0] >> 3) & 63);
    bits = (md5_word_t)length << 3;
    context->bitCount[1] += (md5_word_t)length >> 29;
    context->bitCount[0] += bits;
    /* An unsigned sum smaller than one of its addends has wrapped, so a carry goes into the high
       word. */
    if (context->bitCount[0] < bits)
        context->bitCount[1]++;

    /* Complete a pending partial block first. */
    if (offset) {
        /* With 36 bytes pending and 50 new ones, 28 fill the block, which is processed, and the
           remaining 22 wait at the start of the block. */
        const int copy = offset + length > 64 ? 64 - offset : length;
        memcpy(context->block + offset, p, (size_t)copy);
        if (offset + copy < 64)
            return;
        p += copy;
        left -= copy;
        md5_process(context, context->block);
    }

    for (; left >= 64; p += 64, left -= 64)
        md5_process(context, p);

    if (left)
        memcpy(context->block, p, (size_t)left);
}

void md5_finish(md5_state_t* context, md5_byte_t digest[16])
{
    static const md5_byte_t pad[64] = {0x80};
    md5_byte_t length[8];
    int i;

    /* The length is saved first because appending the padding raises bitCount too. The padding is
       1 to 64 bytes: a 3-byte message gets 53, a 56-byte one 64. */
    for (i = 0; i < 8; ++i)
        length[i] = (md5_byte_t)(context->bitCount[i >> 2] >> ((i & 3) << 3));
    /* Pad to 56 bytes modulo 64, then append the length in bits. */
    md5_append(context, pad, (int)(((55 - (context->bitCount[0] >> 3)) & 63) + 1));
    /* These 8 bytes complete the last block, so md5_append processes it at once and chain is final
       afterwards. */
    md5_append(context, length, 8);
    for (i = 0; i < 16; ++i)
        digest[i] = (md5_byte_t)(context->chain[i >> 2] >> ((i & 3) << 3));
}
