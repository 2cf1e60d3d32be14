#pragma once
// Named operations of a component class: the name -> member table that
// serves delayed calls by name (Invoke) and the scenario runner's `call`.
//
//   const OperationTable* GameManager::Operations() const {
//       static const OperationTable table = OperationTable::For<GameManager>()
//           .Add("SetUserObjects", &GameManager::SetUserObjects)
//           .Add("AddNewDragon", &GameManager::AddNewDragon);  // bool(int)
//       return &table;
//   }
//
// Arguments arrive as integers or strings and are converted to the member's
// parameter types; results become JSON (null for void).
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Component;

using OperationArg = std::variant<std::int64_t, std::string>;

class OperationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class OperationTable {
public:
    using Function = std::function<nlohmann::json(Component&, const std::vector<OperationArg>&)>;

    template <class C>
    class Builder;
    template <class C>
    static Builder<C> For();
    void Set(const std::string& name, Function function) { entries[name] = std::move(function); }

    bool Has(const std::string& name) const { return entries.count(name) != 0; }
    // Throws OperationError for an unknown name or unfit arguments.
    nlohmann::json Call(Component& target, const std::string& name, const std::vector<OperationArg>& args = {}) const {
        auto it = entries.find(name);
        if (it == entries.end()) throw OperationError("unknown operation " + name);
        return it->second(target, args);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [k, v] : entries) names.push_back(k);
        return names;
    }

    template <class T>
    static T Convert(const OperationArg& arg, std::size_t index) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (auto* s = std::get_if<std::string>(&arg)) return *s;
            throw OperationError("argument " + std::to_string(index + 1) + " must be a string");
        } else if constexpr (std::is_same_v<T, bool>) {
            if (auto* i = std::get_if<std::int64_t>(&arg)) return *i != 0;
            throw OperationError("argument " + std::to_string(index + 1) + " must be 0 or 1");
        } else if constexpr (std::is_arithmetic_v<T>) {
            if (auto* i = std::get_if<std::int64_t>(&arg)) return static_cast<T>(*i);
            throw OperationError("argument " + std::to_string(index + 1) + " must be a number");
        } else {
            static_assert(std::is_arithmetic_v<T>, "operation arguments are numbers or strings");
        }
    }

private:
    std::map<std::string, Function> entries;
};

template <class C>
class OperationTable::Builder {
public:
    OperationTable table;
    template <class R, class... A>
    Builder&& Add(const std::string& name, R (C::*method)(A...)) && {
        table.Set(name, Wrap<R, A...>(method));
        return std::move(*this);
    }
    operator OperationTable() && { return std::move(table); }

private:
    template <class R, class... A>
    static OperationTable::Function Wrap(R (C::*method)(A...)) {
        return [method](Component& self, const std::vector<OperationArg>& args) -> nlohmann::json {
            if (args.size() != sizeof...(A)) {
                throw OperationError("expects " + std::to_string(sizeof...(A)) + " argument(s), got " +
                                     std::to_string(args.size()));
            }
            C& target = static_cast<C&>(self);
            return Apply<R, A...>(target, method, args, std::index_sequence_for<A...>{});
        };
    }
    template <class R, class... A, std::size_t... I>
    static nlohmann::json Apply(C& target, R (C::*method)(A...), const std::vector<OperationArg>& args,
                                std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            (target.*method)(OperationTable::Convert<std::decay_t<A>>(args[I], I)...);
            return nullptr;
        } else {
            return nlohmann::json((target.*method)(OperationTable::Convert<std::decay_t<A>>(args[I], I)...));
        }
    }
};

template <class C>
OperationTable::Builder<C> OperationTable::For() {
    return {};
}

}  // namespace engine
