// The marker-syntax lossless decoder.
