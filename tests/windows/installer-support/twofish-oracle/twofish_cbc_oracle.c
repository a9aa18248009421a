/* Independent Twofish CBC reference for the oracle tests, built on nettle.
 * Usage: twofish_cbc_oracle encrypt|decrypt KEYHEX IVHEX  (data in hex on stdin, a whole number
 * of 16-byte blocks; the result in hex on stdout). Keys of 16, 24 or 32 bytes. */
#include <nettle/cbc.h>
#include <nettle/twofish.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int hex_value(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/* Decodes hex text into out (capacity bytes); returns the byte count or -1. */
static long decode_hex(const char* text, size_t length, uint8_t* out, size_t capacity) {
  if (length % 2 || length / 2 > capacity) return -1;
  for (size_t i = 0; i < length / 2; ++i) {
    int high = hex_value(text[2 * i]), low = hex_value(text[2 * i + 1]);
    if (high < 0 || low < 0) return -1;
    out[i] = (uint8_t)(high << 4 | low);
  }
  return (long)(length / 2);
}

static char* read_all(FILE* in, size_t* length) {
  size_t capacity = 4096, used = 0;
  char* text = malloc(capacity);
  int c;
  while (text && (c = fgetc(in)) != EOF) {
    if (c == '\n' || c == '\r' || c == ' ') continue;
    if (used == capacity) text = realloc(text, capacity *= 2);
    if (text) text[used++] = (char)c;
  }
  *length = used;
  return text;
}

int main(int argc, char** argv) {
  if (argc != 4 || (strcmp(argv[1], "encrypt") && strcmp(argv[1], "decrypt"))) {
    fprintf(stderr, "usage: %s encrypt|decrypt KEYHEX IVHEX < DATAHEX\n", argv[0]);
    return 2;
  }
  uint8_t key[32], iv[TWOFISH_BLOCK_SIZE];
  long key_length = decode_hex(argv[2], strlen(argv[2]), key, sizeof key);
  if ((key_length != 16 && key_length != 24 && key_length != 32) ||
      decode_hex(argv[3], strlen(argv[3]), iv, sizeof iv) != TWOFISH_BLOCK_SIZE) {
    fprintf(stderr, "bad key or iv\n");
    return 2;
  }
  size_t hex_length;
  char* hex = read_all(stdin, &hex_length);
  uint8_t* data = hex ? malloc(hex_length / 2 + 1) : NULL;
  long data_length = data ? decode_hex(hex, hex_length, data, hex_length / 2) : -1;
  if (data_length < 0 || data_length % TWOFISH_BLOCK_SIZE) {
    fprintf(stderr, "bad data\n");
    return 2;
  }

  struct twofish_ctx ctx;
  twofish_set_key(&ctx, (size_t)key_length, key);
  if (!strcmp(argv[1], "encrypt"))
    cbc_encrypt(&ctx, (nettle_cipher_func*)twofish_encrypt, TWOFISH_BLOCK_SIZE, iv, (size_t)data_length, data, data);
  else
    cbc_decrypt(&ctx, (nettle_cipher_func*)twofish_decrypt, TWOFISH_BLOCK_SIZE, iv, (size_t)data_length, data, data);

  for (long i = 0; i < data_length; ++i) printf("%02x", data[i]);
  printf("\n");
  free(data);
  free(hex);
  return 0;
}
