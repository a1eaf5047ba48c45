// The lossless encoder.
