#pragma once
#include <systemd/sd-bus.h>

namespace sc {

// Internal to its library: a shared build does not export it.
#pragma GCC visibility push(hidden)

// The sd-bus entry points the bridge uses, from libsystemd opened on first
// use: a program nobody reads with assistive technology never maps it.
struct TSdBus {
#define SC_SD_BUS(name) decltype(&::name) name = nullptr
  SC_SD_BUS(sd_bus_open_user);
  SC_SD_BUS(sd_bus_new);
  SC_SD_BUS(sd_bus_set_address);
  SC_SD_BUS(sd_bus_set_bus_client);
  SC_SD_BUS(sd_bus_set_method_call_timeout);
  SC_SD_BUS(sd_bus_start);
  SC_SD_BUS(sd_bus_flush_close_unref);
  SC_SD_BUS(sd_bus_get_fd);
  SC_SD_BUS(sd_bus_get_unique_name);
  SC_SD_BUS(sd_bus_process);
  SC_SD_BUS(sd_bus_wait);
  SC_SD_BUS(sd_bus_call_method);
  SC_SD_BUS(sd_bus_call_method_async);
  SC_SD_BUS(sd_bus_match_signal);
  SC_SD_BUS(sd_bus_add_fallback);
  SC_SD_BUS(sd_bus_send);
  SC_SD_BUS(sd_bus_message_new_method_return);
  SC_SD_BUS(sd_bus_message_new_signal);
  SC_SD_BUS(sd_bus_message_unref);
  SC_SD_BUS(sd_bus_message_get_path);
  SC_SD_BUS(sd_bus_message_get_interface);
  SC_SD_BUS(sd_bus_message_get_member);
  SC_SD_BUS(sd_bus_message_get_type);
  SC_SD_BUS(sd_bus_message_is_method_error);
  SC_SD_BUS(sd_bus_message_append);
  SC_SD_BUS(sd_bus_message_append_basic);
  SC_SD_BUS(sd_bus_message_open_container);
  SC_SD_BUS(sd_bus_message_close_container);
  SC_SD_BUS(sd_bus_message_read);
  SC_SD_BUS(sd_bus_message_read_basic);
  SC_SD_BUS(sd_bus_message_enter_container);
  SC_SD_BUS(sd_bus_message_exit_container);
  SC_SD_BUS(sd_bus_message_skip);
  SC_SD_BUS(sd_bus_reply_method_errorf);
  SC_SD_BUS(sd_bus_error_free);
  SC_SD_BUS(sd_bus_slot_unref);
#undef SC_SD_BUS

  // The table, or nullptr when libsystemd or one of them is missing.
  static const TSdBus* Get();
};

#pragma GCC visibility pop

}  // namespace sc
