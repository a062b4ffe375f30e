/*
 * Opens the plug-in's editor in a host window and runs its events. The constructor finds the UI
 * through lilv, loads its binary and instantiates the first descriptor; runFor then calls the idle
 * interface taken from it. Failed steps leave null pointers, which end in one exception, so a
 * constructed window has an editor and an idle interface.
 */
#include "Lv2Window.h"

#include <lv2/instance-access/instance-access.h>

#include <dlfcn.h>

#include <stdexcept>
#include <thread>
#include <vector>

Lv2Window::Lv2Window (HostWindow& window, Lv2World& world, Lv2Instance& plugin)
{
    auto* uis = lilv_plugin_get_uis (world.plugin());
    const auto* description = lilv_uis_size (uis) == 1 ? lilv_uis_get (uis, lilv_uis_begin (uis)) : nullptr;

    if (description != nullptr)
    {
        auto* binary = lilv_file_uri_parse (lilv_node_as_uri (lilv_ui_get_binary_uri (description)), nullptr);
        auto* bundle = lilv_file_uri_parse (lilv_node_as_uri (lilv_ui_get_bundle_uri (description)), nullptr);
        // RTLD_NOW resolves the functions at once, so a missing one fails here and not in the
        // middle of a test.
        library = dlopen (binary, RTLD_NOW);

        if (auto* entry = library != nullptr ? dlsym (library, "lv2ui_descriptor") : nullptr)
            descriptor = reinterpret_cast<LV2UI_DescriptorFunction> (entry) (0);

        const LV2_Feature instanceAccess { LV2_INSTANCE_ACCESS_URI, plugin.handle() },
                          parent { LV2_UI__parent, reinterpret_cast<void*> (window.id()) },
                          map { LV2_URID__map, &world.urids.mapFeature },
                          resizing { LV2_UI__resize, &resize },
                          idleFeature { LV2_UI__idleInterface, nullptr };
        const std::vector<const LV2_Feature*> features { &instanceAccess, &parent, &map, &resizing, &idleFeature, nullptr };

        // Counts the write and drops its value, so the plug-in's port keeps what the host gave it.
        // The controller is the this pointer passed to instantiate.
        const auto write = [] (LV2UI_Controller self, uint32_t, uint32_t, uint32_t, const void*)
        {
            ++static_cast<Lv2Window*> (self)->portWrites;
        };

        LV2UI_Widget widget = nullptr;

        if (descriptor != nullptr)
            ui = descriptor->instantiate (descriptor, STREVIK_LV2_URI, bundle, write, this, &widget, features.data());

        if (ui != nullptr)
            idle = static_cast<const LV2UI_Idle_Interface*> (descriptor->extension_data (LV2_UI__idleInterface));

        lilv_free (binary);
        lilv_free (bundle);
    }

    // The description points into this collection, so it is freed last.
    lilv_uis_free (uis);

    if (ui == nullptr || idle == nullptr)
        throw std::runtime_error ("the plug-in's editor did not open");
}

Lv2Window::~Lv2Window()
{
    // The cleanup code lives in the library, so the editor must go before the library is closed.
    descriptor->cleanup (ui);
    dlclose (library);
}

void Lv2Window::runFor (std::chrono::milliseconds duration)
{
    for (const auto end = std::chrono::steady_clock::now() + duration; std::chrono::steady_clock::now() < end;)
    {
        idle->idle (ui);
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
}
