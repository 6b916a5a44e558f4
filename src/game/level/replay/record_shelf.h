#pragma once

#include <deque>

#include "game/level/replay/car_recorder.h"

/// The run's finished recordings, oldest first. They live until the game ends, across scenes and cars.
class recordShelf {
public:
    static int Count() { return static_cast<int>(Records().size()); }
    static const CarRecorder::Recorded& Add(CarRecorder::Recorded record) {
        return Records().emplace_back(std::move(record));
    }
    /// A deque, so that a shelved record keeps its address as more are added.
    static std::deque<CarRecorder::Recorded>& Records() {
        static std::deque<CarRecorder::Recorded> records;
        return records;
    }
};
