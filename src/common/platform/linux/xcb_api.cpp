/*
 * Loads libxcb once and binds every function in XcbApi from it. The static initializer runs on
 * first call and is thread-safe. Its outcome, complete or failed, is kept for the life of the
 * process and never retried. Callers receive either a fully bound table or nullptr.
 */
#include "common/platform/linux/xcb_api.h"

#include "common/platform/linux/loaded_library.h"

namespace qx::linux_platform {

const XcbApi* LoadXcb() {
  static const XcbApi api = [] {
    // The library object is static, so the bound function pointers stay valid for the whole
    // program.
    static const LoadedLibrary library("libxcb.so.1");
    XcbApi loaded;
    // The && chain stops at the first symbol that cannot be bound; the remaining members stay
    // nullptr.
    const bool complete = library.Bind(loaded.change_window_attributes, "xcb_change_window_attributes") &&
                          library.Bind(loaded.connect, "xcb_connect") &&
                          library.Bind(loaded.connection_has_error, "xcb_connection_has_error") &&
                          library.Bind(loaded.disconnect, "xcb_disconnect") &&
                          library.Bind(loaded.flush, "xcb_flush") &&
                          library.Bind(loaded.get_file_descriptor, "xcb_get_file_descriptor") &&
                          library.Bind(loaded.get_input_focus, "xcb_get_input_focus") &&
                          library.Bind(loaded.get_input_focus_reply, "xcb_get_input_focus_reply") &&
                          library.Bind(loaded.get_property, "xcb_get_property") &&
                          library.Bind(loaded.get_property_reply, "xcb_get_property_reply") &&
                          library.Bind(loaded.get_property_value, "xcb_get_property_value") &&
                          library.Bind(loaded.get_property_value_length, "xcb_get_property_value_length") &&
                          library.Bind(loaded.get_setup, "xcb_get_setup") &&
                          library.Bind(loaded.get_window_attributes, "xcb_get_window_attributes") &&
                          library.Bind(loaded.get_window_attributes_reply, "xcb_get_window_attributes_reply") &&
                          library.Bind(loaded.intern_atom, "xcb_intern_atom") &&
                          library.Bind(loaded.intern_atom_reply, "xcb_intern_atom_reply") &&
                          library.Bind(loaded.map_window, "xcb_map_window") &&
                          library.Bind(loaded.poll_for_event, "xcb_poll_for_event") &&
                          library.Bind(loaded.query_tree, "xcb_query_tree") &&
                          library.Bind(loaded.query_tree_children, "xcb_query_tree_children") &&
                          library.Bind(loaded.query_tree_children_length, "xcb_query_tree_children_length") &&
                          library.Bind(loaded.query_tree_reply, "xcb_query_tree_reply") &&
                          library.Bind(loaded.send_event, "xcb_send_event") &&
                          library.Bind(loaded.setup_roots_iterator, "xcb_setup_roots_iterator") &&
                          library.Bind(loaded.unmap_window, "xcb_unmap_window");
    // A partial table is replaced by an empty one, so a non-null connect implies every member is
    // bound.
    return complete ? loaded : XcbApi{};
  }();
  return api.connect ? &api : nullptr;
}

}  // namespace qx::linux_platform
