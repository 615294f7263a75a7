// function_table.h - the module's three AutoLISP functions and their dispatch.
#pragma once

// Defines c_pickqrv, c_selqrv and c_autodist in the current drawing, in that
// order; stops at the first definition the host refuses (RTERROR).
int register_functions();
// Removes the three definitions; always RTNORM.
int unregister_functions();
// Runs the handler of the function that AutoLISP is calling; the call yields
// no value.  RTERROR for a function code outside the table.
int dispatch_function();
