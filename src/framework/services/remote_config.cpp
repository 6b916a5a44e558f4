/*
 * Answers typed configuration reads from one shared service, chosen on first need and kept until
 * `Reset`. The typed getters go through `Read`, which turns a failure into the caller's default or
 * lets it through. A caller waiting for values is told at once when the service is done, or else
 * hooked to its update event.
 */
#include "framework/services/remote_config.h"

#include <stdexcept>

#include "engine/core/device.h"
#include "engine/core/log.h"
#include "framework/scenes/scene_loader_base.h"

namespace framework {

namespace {

std::shared_ptr<RemoteConfig::IService> service;
// A function-local static is built on the first call, so a module can register from its own static
// initialiser whatever the order of the translation units.
std::map<std::string, std::function<std::shared_ptr<RemoteConfig::IService>()>>& ServiceTypes() {
    static std::map<std::string, std::function<std::shared_ptr<RemoteConfig::IService>()>> types;
    return types;
}

}  // namespace

std::out_of_range RemoteConfig::InvalidService::NotFound(const std::string& key) {
    return std::out_of_range("The given key '" + key + "' was not present in the remote configuration");
}

// A second registration under the same name replaces the first. Once `GetService` has settled on a
// service, registering changes nothing until `Reset`.
void RemoteConfig::RegisterServiceType(const std::string& typeName, std::function<std::shared_ptr<IService>()> make) {
    ServiceTypes()[typeName] = std::move(make);
}

// Off mobile the registry is not consulted. A missing type, a standard exception from the factory
// or a null result is logged and the stand-by is cached, so the lookup is not tried again.
std::shared_ptr<RemoteConfig::IService> RemoteConfig::GetService() {
    if (service) return service;
    if (engine::Device::IsMobile()) {
        try {
            auto type = ServiceTypes().find(kServiceType);
            if (type == ServiceTypes().end()) throw std::runtime_error(std::string("no type ") + kServiceType);
            service = type->second();
            if (!service) throw std::runtime_error(std::string(kServiceType) + " made no service");
        } catch (const std::exception& e) {
            engine::Log::Error("RemoteConfig: {}", e.what());
        }
    }
    if (!service) service = std::make_shared<InvalidService>();
    return service;
}

// Does not create the service, so this is false until something has called `GetService`.
bool RemoteConfig::IsUpdated() { return service && service->isDone(); }

void RemoteConfig::Update(std::function<void()> callback) {
    std::shared_ptr<IService> current = GetService();
    if (!current->isDone()) {
        if (callback) current->OnUpdated.Add(current.get(), std::move(callback));
        return;
    }
    if (callback) callback();
}

void RemoteConfig::UpdateWhileSceneLoading() { SceneLoaderBase::AddLoadable(GetService()); }

// Any exception counts, not only a missing key, so getting the default does not prove that the key
// is absent.
template <class T, class ReadValue>
T RemoteConfig::Read(const std::string& key, T defaultValue, bool throwOnNotFound, ReadValue read) {
    try {
        return read(*GetService());
    } catch (...) {
        if (throwOnNotFound) throw;
        return defaultValue;
    }
}

std::string RemoteConfig::GetString(const std::string& key, std::string defaultValue, bool throwOnNotFound) {
    return Read(key, std::move(defaultValue), throwOnNotFound, [&](IService& s) { return s.GetString(key); });
}

int RemoteConfig::GetInt(const std::string& key, int defaultValue, bool throwOnNotFound) {
    return Read(key, defaultValue, throwOnNotFound, [&](IService& s) { return s.GetInt(key); });
}

bool RemoteConfig::GetBool(const std::string& key, bool defaultValue, bool throwOnNotFound) {
    return Read(key, defaultValue, throwOnNotFound, [&](IService& s) { return s.GetBool(key); });
}

RemoteConfig::Dictionary RemoteConfig::GetDictionary(const std::string& key, Dictionary defaultValue,
                                                     bool throwOnNotFound) {
    return Read(key, std::move(defaultValue), throwOnNotFound, [&](IService& s) { return s.GetDictionary(key); });
}

void RemoteConfig::Reset() {
    service.reset();
    ServiceTypes().clear();
}

}  // namespace framework
