// Our reader against the system's own.
