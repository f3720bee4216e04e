#include "x11_hints.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace yx::qt::x11 {
namespace {

xcb_connection_t* connection() {
  auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<xcb_atom_t> netWmState(xcb_connection_t* c, xcb_window_t window,
                                   xcb_atom_t state) {
  Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr),
      &std::free);
  std::vector<xcb_atom_t> atoms;
  if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
    const auto* values =
        static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    atoms.assign(values, values + xcb_get_property_value_length(reply.get()) / 4);
  }
  return atoms;
}

// Adds `add` to and takes `remove` from the _NET_WM_STATE property of an unmapped window.
void editNetWmState(xcb_window_t window, std::initializer_list<const char*> add,
                    std::initializer_list<const char*> remove) {
  xcb_connection_t* c = connection();
  if (!c) return;
  const xcb_atom_t state = atom(c, "_NET_WM_STATE");
  std::vector<xcb_atom_t> atoms = netWmState(c, window, state);
  for (const char* name : remove) std::erase(atoms, atom(c, name));
  for (const char* name : add) {
    const xcb_atom_t a = atom(c, name);
    if (std::find(atoms.begin(), atoms.end(), a) == atoms.end()) atoms.push_back(a);
  }
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(atoms.size()), atoms.data());
  xcb_flush(c);
}

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t window) {
  Reply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr), &std::free);
  return tree ? tree->root : xcb_window_t{XCB_WINDOW_NONE};
}

}  // namespace

void skipTaskbarAndPager(WId window) {
  editNetWmState(static_cast<xcb_window_t>(window),
                 {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}, {});
}

void setAbove(WId window, bool above, bool mapped) {
  const auto xid = static_cast<xcb_window_t>(window);
  if (!mapped) {
    if (above) {
      editNetWmState(xid, {"_NET_WM_STATE_ABOVE"}, {});
    } else {
      editNetWmState(xid, {}, {"_NET_WM_STATE_ABOVE"});
    }
    return;
  }
  xcb_connection_t* c = connection();
  if (!c) return;
  constexpr uint32_t kRemove = 0, kAdd = 1;
  constexpr uint32_t kSourceApplication = 1;  // a normal program, not a pager
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = xid;
  event.type = atom(c, "_NET_WM_STATE");
  event.data.data32[0] = above ? kAdd : kRemove;
  event.data.data32[1] = atom(c, "_NET_WM_STATE_ABOVE");
  event.data.data32[2] = 0;
  event.data.data32[3] = kSourceApplication;
  xcb_send_event(
      c, 0, rootOf(c, xid),
      XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
      reinterpret_cast<const char*>(&event));
  xcb_flush(c);
}

void setShape(WId window, const std::vector<QRect>& rects) {
  xcb_connection_t* c = connection();
  if (!c) return;
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(c, &xcb_shape_id);
  if (!shape || !shape->present) return;
  std::vector<xcb_rectangle_t> xrects;
  xrects.reserve(rects.size());
  for (const QRect& r : rects) {
    xrects.push_back({static_cast<int16_t>(r.x()), static_cast<int16_t>(r.y()),
                      static_cast<uint16_t>(r.width()),
                      static_cast<uint16_t>(r.height())});
  }
  const auto xid = static_cast<xcb_window_t>(window);
  const auto count = static_cast<uint32_t>(xrects.size());
  // The bounding shape keeps a plain X server (no compositing manager) from showing the
  // transparent pixels as a black box; with a compositor it loses nothing, since the
  // pixels it cuts have zero alpha, and it keeps window shadows to the glyphs. The input
  // shape lets clicks through the cut-out pixels to the windows below.
  xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                       XCB_CLIP_ORDERING_UNSORTED, xid, 0, 0, count, xrects.data());
  xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT,
                       XCB_CLIP_ORDERING_UNSORTED, xid, 0, 0, count, xrects.data());
  xcb_flush(c);
}

}  // namespace yx::qt::x11
