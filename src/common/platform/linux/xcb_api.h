#pragma once
// The libxcb functions the X11 window system calls, through one table loaded when the
// first window query needs it, so commands without windows never load libxcb.
#include <xcb/xcb.h>

namespace qx::linux_platform {

struct XcbApi {
  decltype(&::xcb_change_window_attributes) change_window_attributes = nullptr;
  decltype(&::xcb_connect) connect = nullptr;
  decltype(&::xcb_connection_has_error) connection_has_error = nullptr;
  decltype(&::xcb_disconnect) disconnect = nullptr;
  decltype(&::xcb_flush) flush = nullptr;
  decltype(&::xcb_get_file_descriptor) get_file_descriptor = nullptr;
  decltype(&::xcb_get_input_focus) get_input_focus = nullptr;
  decltype(&::xcb_get_input_focus_reply) get_input_focus_reply = nullptr;
  decltype(&::xcb_get_property) get_property = nullptr;
  decltype(&::xcb_get_property_reply) get_property_reply = nullptr;
  decltype(&::xcb_get_property_value) get_property_value = nullptr;
  decltype(&::xcb_get_property_value_length) get_property_value_length = nullptr;
  decltype(&::xcb_get_setup) get_setup = nullptr;
  decltype(&::xcb_get_window_attributes) get_window_attributes = nullptr;
  decltype(&::xcb_get_window_attributes_reply) get_window_attributes_reply = nullptr;
  decltype(&::xcb_intern_atom) intern_atom = nullptr;
  decltype(&::xcb_intern_atom_reply) intern_atom_reply = nullptr;
  decltype(&::xcb_map_window) map_window = nullptr;
  decltype(&::xcb_poll_for_event) poll_for_event = nullptr;
  decltype(&::xcb_query_tree) query_tree = nullptr;
  decltype(&::xcb_query_tree_children) query_tree_children = nullptr;
  decltype(&::xcb_query_tree_children_length) query_tree_children_length = nullptr;
  decltype(&::xcb_query_tree_reply) query_tree_reply = nullptr;
  decltype(&::xcb_send_event) send_event = nullptr;
  decltype(&::xcb_setup_roots_iterator) setup_roots_iterator = nullptr;
  decltype(&::xcb_unmap_window) unmap_window = nullptr;
};

// The table, complete; nullptr when libxcb cannot be loaded.
const XcbApi* LoadXcb();

}  // namespace qx::linux_platform
