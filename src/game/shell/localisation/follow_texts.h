#pragma once

#include "framework/localisation/localization_manager.h"

/// Has `refresh` called on `owner` whenever the language changes and whenever its table arrives, which may be a
/// few frames later.
template <class T>
void FollowTexts(T* owner, void (T::*refresh)(framework::Language)) {
    framework::LocalizationStorage::OnLanguageLoaded.Add(owner, refresh);
    framework::LocalizationStorage::OnTextLoaded.Add(owner, refresh);
}

template <class T>
void UnfollowTexts(T* owner, void (T::*refresh)(framework::Language)) {
    framework::LocalizationStorage::OnLanguageLoaded.Remove(owner, refresh);
    framework::LocalizationStorage::OnTextLoaded.Remove(owner, refresh);
}
