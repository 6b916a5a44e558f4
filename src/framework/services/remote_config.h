#pragma once

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "framework/scenes/loadable.h"

namespace framework {

/// Typed reads of remote configuration values with defaults, a wait for the first fetch and a hook that makes the
/// loading screen wait for it. The service behind it is a module found by its type name; without one a stand-by
/// that is done at once and holds no values answers, so every read gives its default.
class RemoteConfig {
public:
    using Dictionary = std::map<std::string, std::any>;

    /// A remote configuration service; also a loading-screen work item. A read of a key without a value throws.
    class IService : public ILoadable {
    public:
        engine::Event<> OnUpdated;  ///< the values have been fetched
        virtual std::string GetString(const std::string& key) = 0;
        virtual int GetInt(const std::string& key) = 0;
        virtual bool GetBool(const std::string& key) = 0;
        virtual Dictionary GetDictionary(const std::string& key) = 0;
    };

    /// The stand-by: done, no values, and every read fails naming its key.
    class InvalidService : public IService {
    public:
        std::string identifier() const override { return "RemoteConfig update"; }
        bool isDone() const override { return true; }
        float progress() const override { return 1; }
        std::optional<engine::Routine> GetEnumerator() override { return std::nullopt; }
        void Dispose() override {}
        std::string GetString(const std::string& key) override { throw NotFound(key); }
        int GetInt(const std::string& key) override { throw NotFound(key); }
        bool GetBool(const std::string& key) override { throw NotFound(key); }
        Dictionary GetDictionary(const std::string& key) override { throw NotFound(key); }

    private:
        static std::out_of_range NotFound(const std::string& key);
    };

    /// The module's type name, which a service module registers itself under.
    static constexpr const char* kServiceType = "Tarvo.BackendServices.ConfigService, Tarvo.BackendServices";
    static void RegisterServiceType(const std::string& typeName, std::function<std::shared_ptr<IService>()> make);

    static bool IsUpdated();
    static void Update(std::function<void()> callback);
    static void UpdateWhileSceneLoading();
    static std::string GetString(const std::string& key, std::string defaultValue = {}, bool throwOnNotFound = false);
    static int GetInt(const std::string& key, int defaultValue = 0, bool throwOnNotFound = false);
    static bool GetBool(const std::string& key, bool defaultValue = false, bool throwOnNotFound = false);
    static Dictionary GetDictionary(const std::string& key, Dictionary defaultValue = {}, bool throwOnNotFound = false);
    static std::shared_ptr<IService> GetService();
    /// Forgets the service and the registered types; for tests.
    static void Reset();

private:
    template <class T, class ReadValue>
    static T Read(const std::string& key, T defaultValue, bool throwOnNotFound, ReadValue read);
};

}  // namespace framework
