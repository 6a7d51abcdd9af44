#pragma once
// AnimalAIHooks: the points at which a game adds its own steps to an AnimalAI.
// Put a derived component on the animal's object; the AI calls every enabled one.
#include "engine/component.hpp"

namespace prowl {

class AnimalAI;
class GameObject;

class AnimalAIHooks : public Behaviour {
public:
    // On the AI's start, after currentHealth has been set from startingHealth.
    virtual void OnAIStart(AnimalAI& ai) { (void)ai; }
    // After a (delayed) damage of `amount` points has lowered currentHealth.
    virtual void OnAIDamaged(AnimalAI& ai, int amount) { (void)ai; (void)amount; }
    // A creature entered the detection trigger of a passive animal (aggression <= 1)
    // that had no flee target, was not exhausted and was alive; after the AI decided
    // whether to flee.
    virtual void OnDetectionEnter(AnimalAI& ai, GameObject& creature) { (void)ai; (void)creature; }
    // A creature left the detection trigger; before the AI's own handling.
    virtual void OnDetectionExit(AnimalAI& ai, GameObject& creature) { (void)ai; (void)creature; }
    // A hunt of `target` started (it was not hunting before); its stand-off comes next.
    virtual void OnHuntStart(AnimalAI& ai, GameObject& target) { (void)ai; (void)target; }
    // Every main step that finds currentHealth <= 0: before the AI's own death handling.
    virtual void OnAIDying(AnimalAI& ai) { (void)ai; }
    // Every main step that finds currentHealth <= 0: after the AI's own death handling.
    virtual void OnAIDied(AnimalAI& ai) { (void)ai; }
};

}  // namespace prowl
