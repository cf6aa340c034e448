// What the Windows layer does as Windows does it.
