// Numbers and messages of the run time's fatal errors that the program's own code raises.
#pragma once

namespace rt {

// A root number, or another choice made by index, outside its list.
constexpr int kErrorChoiceIndex = 9;
constexpr const char kChoiceIndexMessage[] = "选择项的索引值小于零或超出了选择项列表的范围";

}  // namespace rt
