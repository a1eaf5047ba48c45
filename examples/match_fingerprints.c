/* match-fingerprints: whether two fingerprint images are of one finger, on
 * the library's plain C interface alone.  Each image is loaded (any format
 * the library reads, found by its content), a finger template is extracted
 * from it, and the matcher scores the two templates at its default threshold
 * (a score below it is reported as 0).
 *   match-fingerprints IMAGE1 IMAGE2
 * Prints "score N: match" or "score 0: no match"; exit code 0 for a match,
 * 1 for none (or an image too poor for a template), 2 for an error, with
 * the reason on standard error. */
#include <ybio/ybio.h>

#include <stdio.h>
#include <string.h>

enum { kMatch = 0, kNoMatch = 1, kError = 2 };

static void Release(HYObject hObject) {
  if (hObject != NULL) YObjectUnref(hObject);
}

/* The length of the valid UTF-8 sequence at p (n bytes left) that encodes
 * no control character, or 0. */
static size_t ShownSequence(const unsigned char* p, size_t n) {
  static const unsigned long kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
  size_t length = 0;
  unsigned long value = 0;
  if (p[0] < 0x20 || p[0] == 0x7F) return 0;
  if (p[0] < 0x80) return 1;
  if (p[0] >= 0xC2 && p[0] <= 0xDF) {
    length = 2;
    value = p[0] & 0x1Fu;
  } else if (p[0] >= 0xE0 && p[0] <= 0xEF) {
    length = 3;
    value = p[0] & 0x0Fu;
  } else if (p[0] >= 0xF0 && p[0] <= 0xF4) {
    length = 4;
    value = p[0] & 0x07u;
  } else {
    return 0;
  }
  if (n < length) return 0;
  for (size_t i = 1; i < length; i++) {
    if ((p[i] & 0xC0u) != 0x80u) return 0;
    value = (value << 6) | (p[i] & 0x3Fu);
  }
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF) || value <= 0x9F) return 0;
  return length;
}

/* Writes a file name as it may be shown on a terminal: every control
 * character (C0, DEL, C1) and every byte that is not part of valid UTF-8
 * as \xNN, valid UTF-8 otherwise unchanged. */
static void PutShown(FILE* out, const char* text) {
  const unsigned char* p = (const unsigned char*)text;
  size_t n = strlen(text);
  while (n > 0) {
    size_t length = ShownSequence(p, n);
    if (length == 0) {
      fprintf(out, "\\x%02X", (unsigned)p[0]);
      length = 1;
    } else {
      fwrite(p, 1, length, out);
    }
    p += length;
    n -= length;
  }
}

/* Says what failed, with the message of the thread's last error (or the
 * code's default text); what is a file name or a step's name. */
static void Report(const char* what, YResult result) {
  char message[512] = "";
  HYError hError = NULL;
  if (Y_SUCCEEDED(YErrorGetLast(NULL, &hError)) && hError != NULL) {
    if (Y_FAILED(YErrorGetMessageA(hError, message, (YInt32)sizeof message))) message[0] = 0;
    Release((HYObject)hError);
  }
  if (message[0] == 0 && Y_FAILED(YErrorGetDefaultMessageA(result, message, (YInt32)sizeof message))) message[0] = 0;
  /* A system message ends with a line break of its own. */
  size_t length = strlen(message);
  while (length > 0 && (message[length - 1] == '\n' || message[length - 1] == '\r')) message[--length] = 0;
  /* The library's message may repeat the file name: it is shown alike. */
  PutShown(stderr, what);
  fprintf(stderr, ": error %d%s", (int)result, message[0] != 0 ? ": " : "");
  PutShown(stderr, message);
  fputc('\n', stderr);
}

/* Loads the image at path as 8-bit gray and extracts a finger record from
 * it, saying what failed: *phRecord is NULL when the image gave no
 * template.  The path is taken as UTF-8, the system's text for file names,
 * and opened through a string of the library: the char ("A") forms would
 * read it as the Windows-1252 code page, on every platform. */
static YResult Extract(HYFExtractor hExtractor, const char* path, HYFRecord* phRecord) {
  HYObject hLoaded = NULL, hGray = NULL;
  HYString hPath = NULL;
  YPixelFormat format = 0;
  YfeExtractionStatus status = 0;
  YResult result = YEncodingDecodeToString(yeUtf8, path, strlen(path), &hPath);
  if (Y_FAILED(result)) {
    PutShown(stderr, path);
    fprintf(stderr, ": the path is not valid UTF-8\n");
    return result;
  }
  result = YImageCreateFromFile(hPath, NULL, 0, NULL, &hLoaded);
  YStringUnref(hPath);
  if (Y_SUCCEEDED(result)) result = YImageGetPixelFormat(hLoaded, &format);
  if (Y_SUCCEEDED(result) && format != ypfGrayscale8U) result = YImageToGrayscale(hLoaded, &hGray);
  if (Y_SUCCEEDED(result)) {
    result = YfeExtract(hExtractor, hGray != NULL ? hGray : hLoaded, yfpUnknown, yfitLiveScanPlain, &status,
                        phRecord);
  }
  if (Y_FAILED(result)) Report(path, result);
  else if (*phRecord == NULL) {
    PutShown(stderr, path);
    fprintf(stderr, ": no template (status %d)\n", (int)status);
  }
  Release(hGray);
  Release(hLoaded);
  return result;
}

/* The stored form of a record, in a block freed with YMemoryFree. */
static YResult Save(HYFRecord hRecord, void** ppTemplate, YSizeType* pSize) {
  YResult result = YFRecordGetSize(hRecord, 0, pSize);
  if (Y_FAILED(result)) return result;
  result = YMemoryAllocate(*pSize, ppTemplate);
  if (Y_FAILED(result)) return result;
  return YFRecordSaveToMemory(hRecord, *ppTemplate, *pSize, 0, pSize);
}

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: match-fingerprints IMAGE1 IMAGE2\n");
    return kError;
  }
  /* The library starts its core when it is loaded; a counted start and stop
   * of its own keeps it running for exactly this work. */
  YResult result = YCoreStart();
  if (Y_FAILED(result)) {
    Report("YCoreStart", result);
    return kError;
  }
  int exitCode = kError;
  HYFExtractor hExtractor = NULL;
  HYMatcher hMatcher = NULL;
  HYFRecord hRecords[2] = {NULL, NULL};
  void* templates[2] = {NULL, NULL};
  YSizeType sizes[2] = {0, 0};
  YInt32 score = 0;
  int made = 0;
  result = YfeCreate(&hExtractor);
  if (Y_FAILED(result)) Report("YfeCreate", result);
  for (int i = 0; i < 2 && Y_SUCCEEDED(result); i++) {
    result = Extract(hExtractor, argv[1 + i], &hRecords[i]);
    if (Y_SUCCEEDED(result) && hRecords[i] != NULL) {
      result = Save(hRecords[i], &templates[i], &sizes[i]);
      if (Y_FAILED(result)) Report(argv[1 + i], result);
      made++;
    }
  }
  if (Y_SUCCEEDED(result) && made < 2) {
    exitCode = kNoMatch;
  } else if (Y_SUCCEEDED(result)) {
    result = YMCreate(&hMatcher);
    if (Y_SUCCEEDED(result)) result = YMVerifyEx(hMatcher, templates[0], sizes[0], templates[1], sizes[1], NULL, &score);
    if (Y_FAILED(result)) {
      Report("matching", result);
    } else {
      printf("score %d: %s\n", (int)score, score > 0 ? "match" : "no match");
      exitCode = score > 0 ? kMatch : kNoMatch;
    }
  }
  for (int i = 0; i < 2; i++) {
    YMemoryFree(templates[i]);
    Release(hRecords[i]);
  }
  Release(hMatcher);
  Release(hExtractor);
  result = YCoreStop(0);
  if (Y_FAILED(result)) {
    Report("YCoreStop", result);
    exitCode = kError;
  }
  return exitCode;
}
