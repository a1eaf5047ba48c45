// The platform's bitmap functions where there is no GDI: an in-process table
// of device-independent sections, device-dependent bitmaps, memory device
// contexts and brushes that keeps what the library relies on.
