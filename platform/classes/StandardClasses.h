#pragma once

// Makes the class library's creatable classes known to the form reader (once).
void RegisterStandardClasses();
