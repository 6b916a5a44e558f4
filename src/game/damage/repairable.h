#pragma once

#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"

/// The steps of the car's whole repair that put back what can be damaged, in the order they run; within a step, the
/// pieces go in the order they joined. The repair's own chores (the meters, the rattle, the contact volume, the
/// normals) run between them at fixed places.
enum class RepairStep : unsigned char {
    tyreCaps,      ///< hub caps back on their wheels
    hinges,        ///< doors and hood back on fresh hinges
    engineMounts,  ///< the engine block back in place
    softParts,     ///< every node net back in its rest shape
    springNets,    ///< loose bumpers and fenders: after the nets, so that their springs rest at the repaired shape
    singleNodes,   ///< wheels, engine, radiator and the other one-node parts
    mud,           ///< ruts smoothed out of the world's mud
    metalProps,    ///< the world's deformable props back in shape
    trees,         ///< knocked trees standing again
    setPieces,     ///< the scene's scripted set-pieces, found by its scenario manager when the car is repaired
    glass,         ///< the glass, at a respawn only
};

/// Whether a step's pieces belong to the car, so that a car change lets them go; the others are the world's.
constexpr bool OfTheCar(RepairStep step) { return step <= RepairStep::singleNodes || step == RepairStep::glass; }

/// Whatever the car can damage: it says at which step of the whole repair it is put back, and how. A piece of the car
/// or the world joins the repair with `JoinRepair` from its start; set-pieces need not, the scene's scenario manager
/// finds them.
class Repairable : public engine::Component {
public:
    virtual RepairStep StepOfRepair() const = 0;
    /// Back to as it was before the car touched it.
    virtual void repair() = 0;

protected:
    /// Joins the scene's whole repair (that of its collision manager); nothing without one.
    void JoinRepair();
};

/// The pieces that joined a repair, in the order they joined.
class RepairList {
public:
    void Join(Repairable& piece) { pieces_.emplace_back(piece.StepOfRepair(), &piece); }
    /// Repairs every live piece of the steps from `first` to `last`, step by step.
    void Run(RepairStep first, RepairStep last) const;
    /// Lets go of the pieces of the car, keeping the world's.
    void DropTheCar();
    /// The live pieces of one step, in order.
    std::vector<Repairable*> At(RepairStep step) const;
    /// The live pieces of one step that are a `T`, in order.
    template <class T>
    std::vector<T*> Of(RepairStep step) const {
        std::vector<T*> found;
        for (Repairable* piece : At(step))
            if (T* match = dynamic_cast<T*>(piece)) found.push_back(match);
        return found;
    }

private:
    std::vector<std::pair<RepairStep, engine::Ref<Repairable>>> pieces_;
};
