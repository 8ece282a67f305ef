/*
 * Opens libsystemd at run time and fills a table with the addresses of its sd-bus functions. The
 * rest of the bridge calls through that table, so the program needs no link to the library and can
 * start where it is absent. The result is all or nothing: callers get a full table or nullptr.
 */
#include "platform/accessibility/internal/SdBus.h"

#include <dlfcn.h>

#include <type_traits>

namespace sc {

namespace {

const TSdBus* Load() {
  void* library = dlopen("libsystemd.so.0", RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  static TSdBus table;
  bool complete = true;
  // One missing symbol makes complete false for good, whatever is found after it.
  auto find = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
    complete = complete && function;
  };
// One name gives both the field and the symbol looked up. A field added to TSdBus needs its line
// here too, or it stays null without being noticed.
#define SC_FIND(name) find(table.name, #name)
  SC_FIND(sd_bus_open_user);
  SC_FIND(sd_bus_new);
  SC_FIND(sd_bus_set_address);
  SC_FIND(sd_bus_set_bus_client);
  SC_FIND(sd_bus_set_method_call_timeout);
  SC_FIND(sd_bus_start);
  SC_FIND(sd_bus_flush_close_unref);
  SC_FIND(sd_bus_get_fd);
  SC_FIND(sd_bus_get_unique_name);
  SC_FIND(sd_bus_process);
  SC_FIND(sd_bus_wait);
  SC_FIND(sd_bus_call_method);
  SC_FIND(sd_bus_call_method_async);
  SC_FIND(sd_bus_match_signal);
  SC_FIND(sd_bus_add_fallback);
  SC_FIND(sd_bus_send);
  SC_FIND(sd_bus_message_new_method_return);
  SC_FIND(sd_bus_message_new_signal);
  SC_FIND(sd_bus_message_unref);
  SC_FIND(sd_bus_message_get_path);
  SC_FIND(sd_bus_message_get_interface);
  SC_FIND(sd_bus_message_get_member);
  SC_FIND(sd_bus_message_get_type);
  SC_FIND(sd_bus_message_is_method_error);
  SC_FIND(sd_bus_message_append);
  SC_FIND(sd_bus_message_append_basic);
  SC_FIND(sd_bus_message_open_container);
  SC_FIND(sd_bus_message_close_container);
  SC_FIND(sd_bus_message_read);
  SC_FIND(sd_bus_message_read_basic);
  SC_FIND(sd_bus_message_enter_container);
  SC_FIND(sd_bus_message_exit_container);
  SC_FIND(sd_bus_message_skip);
  SC_FIND(sd_bus_reply_method_errorf);
  SC_FIND(sd_bus_error_free);
  SC_FIND(sd_bus_slot_unref);
#undef SC_FIND
  // The library is not closed again, as the table's pointers lead into it.
  return complete ? &table : nullptr;
}

}  // namespace

// The static is initialised once, even with several threads calling. A failure is remembered as
// well: later calls return nullptr without another try.
const TSdBus* TSdBus::Get() {
  static const TSdBus* table = Load();
  return table;
}

}  // namespace sc
