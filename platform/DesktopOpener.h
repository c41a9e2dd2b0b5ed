#pragma once

#include <QString>

// Hands an address to the desktop, which opens it with the program registered
// for its kind: web browser, mail program, file manager. Nothing goes through a
// shell. An address with a scheme is opened exactly as written
// ("telnet:localhost:23"); one without is read as a person would type it
// ("www.example.org" is a web page, "/tmp/a.txt" a file). Returns whether the
// desktop took the address.
bool OpenInDesktop(const QString& target);
