// The GIO opener against a stand-in file manager on a private session bus.
#include <gtest/gtest.h>

#include <gio/gio.h>

#include <future>
#include <thread>

#include "system/opener.h"

namespace lumora::platform {
namespace {

// GDBus registers the object from this description: ShowItems takes an array of strings and one
// string, and returns nothing.
constexpr const char* kInterface = R"(
<node>
  <interface name="org.freedesktop.FileManager1">
    <method name="ShowItems">
      <arg type="as" name="URIs" direction="in"/>
      <arg type="s" name="StartupId" direction="in"/>
    </method>
  </interface>
</node>)";

// Serves org.freedesktop.FileManager1 on its own thread and main loop.
class FakeFileManager {
 public:
  // Returns only after the bus name has been requested, so a call made right after construction
  // can find its owner.
  explicit FakeFileManager(const std::string& address) {
    std::promise<void> ready;
    thread_ = std::thread([this, address, &ready] {
      GMainContext* context = g_main_context_new();
      context_ = context;
      // Has to come before the object is registered: GDBus delivers method calls to the context
      // that is the thread's default at registration, and the loop below runs this one.
      g_main_context_push_thread_default(context);
      loop_ = g_main_loop_new(context, FALSE);
      connection_ = g_dbus_connection_new_for_address_sync(
          address.c_str(),
          GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                               G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
          nullptr, nullptr, nullptr);
      GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kInterface, nullptr);
      static const GDBusInterfaceVTable vtable = {
          [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
             GDBusMethodInvocation* invocation, gpointer self) {
            const gchar** uris = nullptr;
            // This format allocates the array but borrows its strings from the message. They are
            // therefore copied into shown, and only the array is freed. The null skips StartupId.
            g_variant_get(parameters, "(^a&ss)", &uris, nullptr);
            for (const gchar** uri = uris; uri && *uri; ++uri) static_cast<FakeFileManager*>(self)->shown.push_back(*uri);
            g_free(uris);
            // Answered after the copies are made, so a caller that waits for the reply finds shown
            // complete.
            g_dbus_method_invocation_return_value(invocation, nullptr);
          },
          nullptr, nullptr, {}};
      g_dbus_connection_register_object(connection_, "/org/freedesktop/FileManager1", node->interfaces[0], &vtable,
                                        this, nullptr, nullptr);
      g_dbus_node_info_unref(node);
      // The name is requested after the object is registered; whoever finds the name also finds
      // the object.
      GVariant* owned = g_dbus_connection_call_sync(
          connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
          g_variant_new("(su)", "org.freedesktop.FileManager1", 0u), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
          nullptr);
      if (owned) g_variant_unref(owned);
      ready.set_value();
      g_main_loop_run(loop_);
      g_object_unref(connection_);
      g_main_loop_unref(loop_);
      g_main_context_pop_thread_default(context);
      g_main_context_unref(context);
    });
    ready.get_future().wait();
  }
  ~FakeFileManager() {
    // Quit from inside the loop: a quit before it runs would be lost.
    g_main_context_invoke(context_, [](gpointer loop) -> gboolean {
      g_main_loop_quit(static_cast<GMainLoop*>(loop));
      return G_SOURCE_REMOVE;
    }, loop_);
    // The thread still uses connection_ and loop_ while it cleans up, so it must end before the
    // members go.
    thread_.join();
  }

  std::vector<std::string> shown;  // read after the call returned

 private:
  std::thread thread_;
  // This and the two below are set on the thread before it signals ready; the constructor's wait
  // makes them visible to the destructor.
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  GDBusConnection* connection_ = nullptr;
};

TEST(GioOpener, RevealAsksTheFileManagerToSelectTheItem) {
  GTestDBus* bus = g_test_dbus_new(G_TEST_DBUS_NONE);
  // Also points the session bus address of this process at the private bus, so it comes before the
  // opener is created.
  g_test_dbus_up(bus);
  {
    // Lives in an inner block so that its thread and connection are gone before the bus is taken
    // down.
    FakeFileManager manager(g_test_dbus_get_bus_address(bus));
    auto opener = create_opener();
    Status shown = opener->reveal("/tmp/Lumora Writer/My essay\xe2\x80\x94" "final.pdf");
    ASSERT_TRUE(shown.ok()) << shown.error();
    // The path arrives as a file URI: each space is %20, the dash's three bytes are %E2%80%94, and
    // the slashes stay.
    EXPECT_EQ(manager.shown,
              std::vector<std::string>{"file:///tmp/Lumora%20Writer/My%20essay%E2%80%94final.pdf"});
  }
  g_test_dbus_down(bus);
  g_object_unref(bus);
}

}  // namespace
}  // namespace lumora::platform
