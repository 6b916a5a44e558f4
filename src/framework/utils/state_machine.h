#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace framework {

/// One state of a `StateMachine`, known by its key.
template <class T>
class IState {
public:
    virtual ~IState() = default;
    virtual const T& Identifier() const = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

/// A state made of two actions, either of which may be empty.
template <class T>
class ActionState : public IState<T> {
public:
    ActionState(T identifier, std::function<void()> onEnter, std::function<void()> onExit)
        : _onEnter(std::move(onEnter)), _onExit(std::move(onExit)), identifier_(std::move(identifier)) {}
    const T& Identifier() const override { return identifier_; }
    void Enter() override {
        if (_onEnter) _onEnter();
    }
    void Exit() override {
        if (_onExit) _onExit();
    }

private:
    std::function<void()> _onEnter, _onExit;
    T identifier_;
};

/// A small machine for views: entering a state leaves the current one first, even when it is the same state.
template <class T>
class StateMachine {
public:
    explicit StateMachine(std::vector<std::shared_ptr<IState<T>>> states) : _states(std::move(states)) {}

    /// Exits the current state, then enters the first state with that key. A key no state has throws
    /// std::logic_error after the exit, and the exited state stays current.
    void Enter(const T& identifier) {
        if (_currentState) _currentState->Exit();
        for (const auto& state : _states) {
            if (state->Identifier() == identifier) {
                _currentState = state;
                _currentState->Enter();
                return;
            }
        }
        throw std::logic_error("no state has that key");
    }
    /// Throws std::logic_error before the first `Enter`.
    const T& CurrentState() const {
        if (!_currentState) throw std::logic_error("no state entered yet");
        return _currentState->Identifier();
    }

private:
    std::vector<std::shared_ptr<IState<T>>> _states;
    std::shared_ptr<IState<T>> _currentState;
};

}  // namespace framework
