// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tirval {

// The result of a control operation: 0 on success, negative on failure.
using Status = std::int32_t;

inline constexpr Status statusOk = 0;
inline constexpr Status statusNoSuchControl = -1;  // no control of that name
inline constexpr Status statusWrongKind = -2;      // the control does not have that property

// The value of a selected option button; a clear one reads 0.
inline constexpr std::int16_t optionSelected = -1;

// What the handlers may do with the window's controls, each reached by its name. Both front ends'
// windows implement it, and so do the fakes in the tests; texts are UTF-8.
class Controls {
public:
    virtual ~Controls() = default;

    virtual Status optionValue(std::string_view name, std::int16_t& value) = 0;
    virtual Status text(std::string_view name, std::string& out) = 0;
    virtual Status putText(std::string_view name, std::string_view text) = 0;
    virtual Status putVisible(std::string_view name, bool visible) = 0;
};

}  // namespace tirval
