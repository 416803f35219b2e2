#pragma once
// Marks the code that every call of a status poll runs. The compiler gathers such functions
// in one part of the library's code, so that the first call after the program's 10 ms asleep
// brings back a few pages of code rather than one or more for each source file: on a
// virtual machine, a page of code first touched after a sleep costs several hundred cycles.
#define QLNK_HOT [[gnu::hot]]
