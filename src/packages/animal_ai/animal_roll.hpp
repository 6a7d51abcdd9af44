#pragma once
// Every AnimalAI alive, made or copied, so a herd alarm reaches its mates without a
// scan of every loaded object (that scan restarts whenever any object is switched on
// or off, as running sounds are).
#include <algorithm>
#include <vector>

namespace prowl {

class AnimalAI;

class AnimalRoll {
public:
    // Unordered: an alarm's effect on each mate does not depend on the others.
    static std::vector<AnimalAI*> All();

protected:
    AnimalRoll() { Enlist(); }
    AnimalRoll(const AnimalRoll&) { Enlist(); }
    AnimalRoll& operator=(const AnimalRoll&) { return *this; }
    ~AnimalRoll() {
        auto& v = List();
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }

private:
    // As bases: an animal under construction or destruction is not yet or no more an AnimalAI.
    static std::vector<AnimalRoll*>& List() {
        static std::vector<AnimalRoll*> all;
        return all;
    }
    void Enlist() { List().push_back(this); }
};

}  // namespace prowl
