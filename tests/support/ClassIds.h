#pragma once

// The class IDs the VST 3 processor component and edit controller are
// registered under, as text.
inline const char* const componentClassIdText = "565354537476717374726576696B0000";
inline const char* const controllerClassIdText = "565345537476717374726576696B0000";
