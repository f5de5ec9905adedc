#pragma once

class TEgoNetModel;

// Whether two models hold what a save would write alike: the same persons and links in the same
// order with the same fields, the same link-type filter and person types. Which objects are
// selected does not count: selecting is no edit.
bool SameContent(const TEgoNetModel& a, const TEgoNetModel& b);
