/*
 * Opens the SDL window first and builds the rest on it: the drawing backend borrows the window's
 * renderer, and the device services borrow both window and renderer. A failed window ends the
 * opening with nothing else built. Afterwards each accessor hands out or forwards to one of these
 * parts, so the references it returns last only as long as the platform object.
 */
#include "platform/sdl/sdl_platform.h"

#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_device_services.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_renderer_backend.h"
#include "platform/sdl/sdl_window.h"

namespace engine {
namespace {

// Reports the language given at launch instead of the system's (testing other languages).
class LanguageOverrideDeviceServices final : public SdlDeviceServices {
public:
    LanguageOverrideDeviceServices(SDL_Window* window, SDL_Renderer* renderer, std::string language)
        : SdlDeviceServices(window, renderer), language(std::move(language)) {}

    std::string SystemLanguage() const override {
        // Decided on each call: "de" given at launch is returned as it is, while an empty string
        // falls through to the base class.
        return language.empty() ? SdlDeviceServices::SystemLanguage() : language;
    }

private:
    std::string language;
};

}  // namespace

// Declared in the order they must start; they stop in reverse.
struct SdlPlatform::Parts {
    // Destroyed last, so that the backend can still destroy its textures through the renderer it
    // got from here.
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlRendererBackend> backend;
    std::unique_ptr<SdlInput> input;
    std::unique_ptr<LanguageOverrideDeviceServices> device;
};

std::unique_ptr<SdlPlatform> SdlPlatform::Open(const Options& options, std::string& error) {
    auto parts = std::make_unique<Parts>();
    parts->window = SdlWindow::Open(options.window, error);
    if (!parts->window) return nullptr;
    parts->backend = std::make_unique<SdlRendererBackend>(parts->window->Renderer());
    parts->input = std::make_unique<SdlInput>();
    parts->device = std::make_unique<LanguageOverrideDeviceServices>(parts->window->Window(), parts->window->Renderer(),
                                                                     options.systemLanguage);
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(parts)));
}

SdlPlatform::SdlPlatform(std::unique_ptr<Parts> parts) : parts(std::move(parts)) {}

// Defaulted here rather than in the header, because deleting Parts needs its full definition.
SdlPlatform::~SdlPlatform() = default;

DrawBackend& SdlPlatform::Backend() { return *parts->backend; }
InputSource& SdlPlatform::Input() { return *parts->input; }
DeviceServices& SdlPlatform::Device() { return *parts->device; }
glm::ivec2 SdlPlatform::DrawableSize() const { return parts->window->DrawableSize(); }
bool SdlPlatform::WindowShown() const { return parts->backend->Visible(); }
void SdlPlatform::WaitForEvent(int milliseconds) const { SDL_WaitEventTimeout(nullptr, milliseconds); }
glm::ivec2 SdlPlatform::WindowSize() const { return parts->window->WindowSize(); }
std::unique_ptr<AudioDevice> SdlPlatform::MakeAudioDevice() const { return std::make_unique<SdlAudioDevice>(); }

}  // namespace engine
