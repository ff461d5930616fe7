#pragma once

class QTemporaryDir;

// Points the program folder, the Windows folder, the local machine's settings and the XDG
// config and data folders into subfolders of the temporary folder (and makes them), so
// that a benchmark never reads or writes the real installation or home folder. Call it
// before the application object exists.
void BenchUmgebungEinrichten(const QTemporaryDir &wurzel);
