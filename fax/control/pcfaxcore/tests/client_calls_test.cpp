// The client calls of the CAS interface.
