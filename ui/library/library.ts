import { bridge } from '../bridge';
import { createLibraryModel } from './model';

/** The one library of the page. */
export const library = createLibraryModel({ bridge });

