#pragma once

/*
 * The printing module's boundary, in C alone: beam-headings and the module it
 * opens may each carry a C++ runtime of their own, so nothing of either runtime (no
 * exception, string, function or smart pointer) crosses it. Texts are bytes and a
 * length, not terminated. What the module hands out (its texts, the found destination,
 * the drawn document) is its own and stays valid until the next call on that handle;
 * the program copies it out at once. No function lets an exception out.
 */

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The module's back end, opaque to the program; ended by release alone. */
typedef struct beam_print_module beam_print_module;

/* How a call came out: the spooler's outcomes first, as SpoolerOutcome names them. */
enum {
  BEAM_PRINT_DONE = 0,
  BEAM_PRINT_UNREACHABLE = 1,
  BEAM_PRINT_NO_DESTINATION = 2,
  BEAM_PRINT_NO_ANSWER = 3,
  BEAM_PRINT_REFUSED = 4,
  BEAM_PRINT_ENDED = 5,
  /* draw: the pages cannot be drawn */
  BEAM_PRINT_NOTHING = 6,
  /* the call failed inside the module (it threw); its text says why */
  BEAM_PRINT_FAILED = 7
};

/* A destination's paper condition, as MediaCondition names it. */
enum {
  BEAM_PRINT_MEDIA_LOADED = 0,
  BEAM_PRINT_MEDIA_EMPTY_WARNING = 1,
  BEAM_PRINT_MEDIA_EMPTY = 2
};

/* A document's format, as DocumentFormat names it. */
enum { BEAM_PRINT_FORMAT_RAW = 0, BEAM_PRINT_FORMAT_PDF = 1 };

typedef struct beam_print_text {
  const char* data;
  size_t size;
} beam_print_text;

typedef struct beam_print_option {
  beam_print_text name;
  beam_print_text value;
} beam_print_option;

/* A Destination, field by field. */
typedef struct beam_print_destination {
  beam_print_text name;
  int accepting_jobs;
  int media;
  int raw;
  double paper_width;
  double paper_height;
  int takes_pdf;
  const beam_print_option* job_options;
  size_t job_option_count;
  beam_print_text problem;
} beam_print_destination;

/* The program's end check: nonzero when a wait must give up. It never unwinds. */
typedef int (*beam_print_must_end)(void* context);

/*
 * What the entry fills in. Without a connection (connected is 0), problem says why in
 * one line; a handle there may still be is released all the same.
 */
typedef struct beam_print_back_end {
  beam_print_module* module;
  int connected;
  beam_print_text problem;

  /* Ends the handle and everything of the back end; called once. */
  void (*release)(beam_print_module* module);
  /* SpoolerConnection::watchForEnd; a null must_end: waits run to their bound. */
  void (*watch_for_end)(beam_print_module* module, beam_print_must_end must_end, void* context);
  /* SpoolerConnection::findDestination: the destination given, then as found. FAILED:
     found->problem alone says why. */
  int (*find_destination)(beam_print_module* module, const beam_print_destination* given,
                          beam_print_destination* found);
  /* SpoolerConnection::submit; what_became is its line, or (FAILED) why. */
  int (*submit)(beam_print_module* module, const beam_print_destination* destination,
                const char* document, size_t document_size, int format,
                beam_print_text* what_became);
  /* PageRenderer::missing, the line (FAILED: why); null when unset. */
  int (*missing)(beam_print_module* module, beam_print_text* line);
  /* PageRenderer::draw over the report's bytes, codes[i] nonzero where byte i is a
     control code, on a sheet of that size in points: DONE with the document, NOTHING,
     or FAILED with why in document; null when unset. */
  int (*draw)(beam_print_module* module, const char* bytes, const unsigned char* codes, size_t size,
              double paper_width, double paper_height, beam_print_text* document);
} beam_print_back_end;

/* The module's one entry (printing_module::kEntryName, whose version is this table's). */
typedef void (*beam_print_module_entry)(beam_print_back_end* back_end);

#ifdef __cplusplus
}
#endif
