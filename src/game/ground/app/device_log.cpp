/*
 * Builds one text from the application's and the device's data and writes it with a single
 * Log::Info call. The helpers return whole lines, each ended by a newline, so their results can be
 * joined without separators. AboutDevice sets the graphics lines and the display lines among its
 * own.
 */
#include "game/ground/app/device_log.h"

#include "base/log.h"
#include "base/text.h"
#include "engine/graphics/screen.h"
#include "game/ground/app/constants.h"
#include "game/ground/foundation/device/platform_tools.h"
#include "game/ground/services/sdk/nuvra_sdk.h"

namespace corvane {
namespace {

std::string AboutApplication(const ApplicationInfo& app) {
    // The text before this section ends with a newline, so the leading one here leaves a blank
    // line above the heading. AboutDevice opens in the same way.
    return "\nApp:\n" + Args("\tName: {0}\n", app.ProductName) + Args("\tVersion: {0}\n", app.Version) +
           Args("\tId: {0}\n", app.Identifier) + Args("\tEngine version: {0}\n", app.Version) +
           Args("\tData path: {0}\n", app.DataPath.string()) +
           Args("\tPersistent data path: {0}\n", app.PersistentDataPath.string()) +
           Args("\tCache path: {0}\n", app.TemporaryCachePath.string()) +
           Args("\tPlatform: {0}\n", Constants::Platform) + Args("\tLanguage: {0}\n", app.SystemLanguage);
}

// Has no heading, since its lines stand inside the device section. Numbers such as the memory are
// printed as reported, with no unit.
std::string AboutGraphics(const DeviceInfo::GraphicsInfo& graphics) {
    return Args("\tgraphics id: {0}\n", graphics.Id) + Args("\tgraphics name: {0}\n", graphics.Name) +
           Args("\tgraphics type: {0}\n", graphics.Type) + Args("\tgraphics vendor: {0}\n", graphics.Vendor) +
           Args("\tgraphics vendor id: {0}\n", graphics.VendorId) +
           Args("\tgraphics version: {0}\n", graphics.Version) + Args("\tgraphics memory: {0}\n", graphics.Memory) +
           Args("\tgraphics mt: {0}\n", graphics.MultiThreaded) +
           Args("\tgraphics shader level: {0}\n", graphics.ShaderLevel) +
           Args("\tgraphics tier: {0}\n", graphics.Tier) + Args("\tmax texture: {0}\n", graphics.MaxTextureSize);
}

// The screen size and the display size are read from two different sources, so the log shows when
// they differ.
std::string AboutDisplay() {
    return Args("\twidth: {0}\n", Screen::Width()) + Args("\theight: {0}\n", Screen::Height()) +
           Args("\treal width: {0}\n", PlatformTools::GetDisplayWidth()) +
           Args("\treal height: {0}\n", PlatformTools::GetDisplayHeight()) + Args("\tdpi: {0}\n", Screen::Dpi());
}

std::string AboutDevice(const DeviceInfo& device) {
    return "\nDevice info:\n" + Args("\tclass: {0}\n", DeviceYearClass::Value()) +
           Args("\tmodel: {0}\n", device.Model) + Args("\tname: {0}\n", device.Name) +
           Args("\ttype: {0}\n", device.Type) + AboutGraphics(device.Graphics) +
           Args("\tos: {0}\n", device.OperatingSystem) + Args("\tprocessors: {0}\n", device.ProcessorCount) +
           Args("\tcpu freq: {0}\n", device.ProcessorFrequency) + Args("\tcpu type: {0}\n", device.ProcessorType) +
           Args("\tsys mem: {0}\n", device.SystemMemory) + AboutDisplay() +
           Args("\tSupported texture formats: {0}\n", Text::Join(", ", device.Graphics.TextureFormats));
}

} // namespace

void LogDeviceInfo() {
    Log::Info("Runtime Info\n" + AboutApplication(PlatformTools::Application()) + AboutDevice(PlatformTools::Device()));
}

} // namespace corvane
