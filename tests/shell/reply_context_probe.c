// Loaded into the shell by the smoke test (LD_PRELOAD): records every script-message reply
// during which WebKit had to create a new JS context. WebKit makes reply values in one
// shared context that it lets go after 10 s without script messages; a reply made after
// that, with a value from the context its message came with, makes WebKit create a new
// context in the middle of the reply and copy the value between two JS machines (which
// once crashed the station). Replies made while their message is handled never do.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>

typedef void (*ReturnValue)(void* reply, void* value);
typedef void* (*CreateContext)(void* global_class);

static __thread int g_in_reply;

static void record(void) {
  const char* file = getenv("KELVRA_REPLY_PROBE_FILE");
  FILE* out = file ? fopen(file, "a") : NULL;
  if (!out) return;
  fputs("a reply value came from a JS context that WebKit had let go\n", out);
  fclose(out);
}

void webkit_script_message_reply_return_value(void* reply, void* value) {
  static ReturnValue real;
  if (!real) real = (ReturnValue)dlsym(RTLD_NEXT, "webkit_script_message_reply_return_value");
  g_in_reply = 1;
  real(reply, value);
  g_in_reply = 0;
}

void* JSGlobalContextCreate(void* global_class) {
  static CreateContext real;
  if (!real) real = (CreateContext)dlsym(RTLD_NEXT, "JSGlobalContextCreate");
  if (g_in_reply) record();
  return real(global_class);
}
