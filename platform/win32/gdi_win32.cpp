// The platform's bitmap functions over the Windows GDI: each forwards to one
// gdi32 call.
