#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/record.h"
#include "game/shell/boot/game_context.h"
#include "game/shell/save/player_progress.h"

/// One remote key whose value is the JSON text of one record of the save game.
class IRemoteConfigDataHandler {
public:
    virtual ~IRemoteConfigDataHandler() = default;
    virtual std::string Key() const = 0;
    /// The in-app default: the JSON text of a new save's record.
    virtual std::string DefaultValue() const = 0;
    /// Installs the record read from `text` (the fetched value or the default). An empty text changes nothing; a
    /// text that is not the record's JSON throws, which stops the handlers after this one.
    virtual void HandleRemoteData(std::string_view text) = 0;
};

/// Replaces one field of the live save tree with the record a key carries; keys missing from the text keep the
/// record's defaults, whatever the save held before.
template <class T>
class RemoteConfigDataHandler : public IRemoteConfigDataHandler {
public:
    RemoteConfigDataHandler(std::string key, T PlayerProgress::*field) : key_(std::move(key)), field_(field) {}

    std::string Key() const override { return key_; }
    std::string DefaultValue() const override { return engine::ToJson(T{}); }
    void HandleRemoteData(std::string_view text) override {
        if (text.empty()) return;
        T record{};
        std::string problem;
        if (!engine::FromJson(text, record, &problem))
            throw std::invalid_argument("the value of " + key_ + " is not its record: " + problem);
        ApplyNewData(GameContext::Instance->PlayerProgress(), std::move(record));
    }

protected:
    virtual void ApplyNewData(PlayerProgress& progress, T record) { progress.*field_ = std::move(record); }

private:
    std::string key_;
    T PlayerProgress::*field_;
};

/// The sixteen tunable records, in the order they are logged and applied.
std::vector<std::unique_ptr<IRemoteConfigDataHandler>> RemoteConfigHandlers();
